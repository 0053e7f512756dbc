#include "platform/core/RecordFile.h"

#include "platform/core/Errors.h"
#include "platform/core/FileSystem.h"

#include <QByteArray>
#include <QFile>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csetjmp>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <sys/mman.h>
#include <sys/stat.h>
#include <system_error>
#include <thread>
#include <unistd.h>

namespace platform {

namespace {

// Writes that may still succeed before the seam makes them fail; -1: off.
std::atomic<int> writesLeft{-1};
// The seam's failing writes put down the first half of the record first.
std::atomic<bool> tornWrites{false};
// The seam's flushes at Close fail as on a full disk.
std::atomic<bool> flushesFail{false};

// The first read of a zero-ended text: most ingredient lists fit.
constexpr int TextProbeBytes = 1024;
constexpr mode_t NewFileMode = 0644;

[[noreturn]] void fail(int code) {
    throw EInOutError(code);
}

QByteArray nativePath(const QString& path) {
    return QFile::encodeName(path);
}

// The folder of a path with its trailing "/", "./" for a bare name.
QString folderOf(const QString& path) {
    const qsizetype slash = path.lastIndexOf(u'/');
    return slash < 0 ? QStringLiteral("./") : path.left(slash + 1);
}

bool readOnlyMode(mode_t mode) {
    return (mode & S_IWUSR) == 0;
}

// The code of a failed write or flush: a full disk is a failed transfer.
int writeCode(int err) {
    return (err == ENOSPC || err == EDQUOT || err == EFBIG) ? io::WriteFailed : ioCodeForErrno(err);
}

// Undoing a large mapping takes as long as walking it did, for every page
// the walk touched: a thread of its own does it, and the reader goes on.
void unmapMemory(void* address, size_t bytes) {
    constexpr size_t unmappedHere = size_t(16) << 20;
    if (bytes > unmappedHere) {
        try {
            std::thread([address, bytes] { ::munmap(address, bytes); }).detach();
            return;
        } catch (const std::system_error&) {
            // no thread to be had: undone here
        }
    }
    ::munmap(address, bytes);
}

// A mapped book that another program cuts short in place raises SIGBUS on
// the first touch of a page past its new end. A copy out of a mapping runs
// with a way back, so that fault fails the read instead of the process;
// every other SIGBUS goes on as before.
// volatile: the handler reads it, so its stores around the copy must stay.
thread_local sigjmp_buf* volatile mappedCopyRecovery = nullptr;
struct sigaction previousBusAction;

void onBusError(int signal, siginfo_t* info, void* context) {
    if (sigjmp_buf* recovery = mappedCopyRecovery) {
        mappedCopyRecovery = nullptr;
        siglongjmp(*recovery, 1);
    }
    if (previousBusAction.sa_flags & SA_SIGINFO) {
        previousBusAction.sa_sigaction(signal, info, context);
        return;
    }
    // The fault comes back on return and meets the earlier handling.
    ::sigaction(SIGBUS, &previousBusAction, nullptr);
}

void installBusErrorRecovery() {
    static std::once_flag installed;
    std::call_once(installed, [] {
        struct sigaction action {};
        action.sa_sigaction = onBusError;
        action.sa_flags = SA_SIGINFO | SA_NODEFER;
        sigemptyset(&action.sa_mask);
        ::sigaction(SIGBUS, &action, &previousBusAction);
    });
}

// false when the mapped bytes are no longer backed by the file.
bool copyFromMapping(uint8_t* to, const uint8_t* from, size_t count) {
    sigjmp_buf recovery;
    // No signal mask to save (a system call per copy): the handler runs with
    // SA_NODEFER and an empty mask, so leaving it changes no mask.
    if (sigsetjmp(recovery, 0) != 0)
        return false;
    mappedCopyRecovery = &recovery;
    std::atomic_signal_fence(std::memory_order_seq_cst);
    std::memcpy(to, from, count);
    std::atomic_signal_fence(std::memory_order_seq_cst);
    mappedCopyRecovery = nullptr;
    return true;
}

} // namespace

struct RecordFile::Handle {
    int fd = -1;
    qint64 pos = 0; // in records
    // The length in bytes as last seen: asked at the open, grown by this
    // open's writes. Files only grow while open (a rewrite replaces a file
    // under a new name), so it is exact unless another open appended; a
    // question it would answer with "at the end" asks the file again.
    qint64 bytes = 0;
    bool dirty = false; // written since opened
    // A rewrite writes into temp and renames it over target at Close.
    bool rewrite = false;
    QByteArray temp;
    QByteArray target;
    mode_t mode = NewFileMode;
    std::vector<uint8_t> scratch; // one record, so a failed read leaves the caller's buffer
    // The whole records mapped by MapRecords; none while null.
    const uint8_t* mapped = nullptr;
    qint64 mappedRecords = 0;
    size_t mappedBytes = 0;

    Handle() = default;
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    ~Handle() { unmap(); }
    void unmap() {
        if (mapped)
            unmapMemory(const_cast<uint8_t*>(mapped), mappedBytes);
        mapped = nullptr;
        mappedRecords = 0;
        mappedBytes = 0;
    }
};

RecordFile::RecordFile(int recordSize) : size(recordSize) {
    Q_ASSERT(recordSize > 0);
}

RecordFile::~RecordFile() {
    Abandon();
}

void RecordFile::Assign(const QString& path) {
    assigned = path;
}

void RecordFile::requireOpen() const {
    if (!handle)
        fail(io::FileNotOpen);
}

bool RecordFile::isOpen() const {
    return handle != nullptr;
}

void RecordFile::Reset() {
    if (handle)
        Close();
    if (isInvalidPath(assigned))
        fail(io::InvalidName);
    const QString resolved = resolveCase(assigned);
    const QByteArray path = nativePath(resolved);
    struct stat st;
    if (path.isEmpty() || ::stat(path.constData(), &st) != 0)
        fail(io::FileNotFound);
    removeLeftoverTemporaries(folderOf(resolved));
    if (S_ISDIR(st.st_mode) || readOnlyMode(st.st_mode))
        fail(io::AccessDenied);
    const int fd = ::open(path.constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0)
        fail(ioCodeForErrno(errno));
    auto h = std::make_unique<Handle>();
    h->fd = fd;
    h->scratch.resize(size_t(size));
    handle = std::move(h);
    askLength();
}

void RecordFile::Rewrite() {
    if (handle)
        Close();
    if (isInvalidPath(assigned))
        fail(io::InvalidName);
    const QString resolved = resolveCase(assigned);
    if (resolved.isEmpty())
        fail(io::FileNotFound);
    const QByteArray target = nativePath(resolved);

    mode_t mode = NewFileMode;
    struct stat st;
    if (::stat(target.constData(), &st) == 0) {
        if (S_ISDIR(st.st_mode) || readOnlyMode(st.st_mode))
            fail(io::AccessDenied);
        mode = st.st_mode & 07777;
    }
    const QString folder = folderOf(resolved);
    if (!DirectoryExists(folder))
        fail(io::PathNotFound);

    removeLeftoverTemporaries(folder);
    QByteArray temp = nativePath(folder + QStringLiteral(".~kvXXXXXX"));
    const int fd = makeTemporary(temp);
    if (fd < 0)
        fail(ioCodeForErrno(errno));
    auto h = std::make_unique<Handle>();
    h->fd = fd;
    h->rewrite = true;
    h->temp = temp;
    h->target = target;
    h->mode = mode;
    h->scratch.resize(size_t(size));
    handle = std::move(h);
}

namespace {
// Reads count bytes at offset into bytes; the end of the file before them
// fails with io::ReadPastEnd.
void readFully(int fd, uint8_t* bytes, size_t count, off_t offset) {
    size_t got = 0;
    while (got < count) {
        const ssize_t n = ::pread(fd, bytes + got, count - got, offset + off_t(got));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            fail(ioCodeForErrno(errno));
        }
        if (n == 0)
            fail(io::ReadPastEnd); // end of file or a partial tail record
        got += size_t(n);
    }
}
} // namespace

void RecordFile::ReadBytes(uint8_t* record) {
    requireOpen();
    Handle& h = *handle;
    readFully(h.fd, h.scratch.data(), size_t(size), off_t(h.pos) * size);
    std::memcpy(record, h.scratch.data(), size_t(size));
    ++h.pos;
}

void RecordFile::ReadHead(uint8_t* head, int count, int skipFrom, int skipTo, int textFrom) {
    if (count < 0 || count > size)
        fail(io::ReadPastEnd);
    skipFrom = std::clamp(skipFrom, 0, count);
    skipTo = std::clamp(skipTo, skipFrom, count);
    ReadWithin(head, 0, skipFrom);
    ReadWithin(head, skipTo, count, textFrom);
    SkipRecord();
}

void RecordFile::ReadWithin(uint8_t* record, int from, int to, int textFrom) {
    requireOpen();
    if (!holdsRecord(handle->pos))
        fail(io::ReadPastEnd); // only whole records are read
    ReadWithinAt(handle->pos, record, from, to, textFrom);
}

void RecordFile::ReadWithinAt(qint64 index, uint8_t* record, int from, int to, int textFrom) const {
    requireOpen();
    const Handle& h = *handle;
    if (from < 0 || from > to || to > size || index < 0)
        fail(io::ReadPastEnd);
    const off_t offset = off_t(index) * size;
    // A text is read in a first probe, its rest only when the probe holds no
    // zero: most texts are short, and copying the unused rest of their field
    // costs more than the rare second read.
    const bool text = textFrom >= from && textFrom < to;
    const int firstEnd = text ? std::min(to, textFrom + TextProbeBytes) : to;
    const auto read = [&](int begin, int end) {
        if (index < h.mappedRecords) {
            if (!copyFromMapping(record + begin, h.mapped + offset + begin, size_t(end - begin)))
                fail(io::ReadPastEnd); // the book was cut short meanwhile
        } else
            readFully(h.fd, record + begin, size_t(end - begin), offset + begin);
    };
    read(from, firstEnd);
    if (firstEnd < to && !std::memchr(record + textFrom, 0, size_t(firstEnd - textFrom)))
        read(firstEnd, to);
}

bool RecordFile::MapRecords() {
    requireOpen();
    Handle& h = *handle;
    h.unmap();
    const qint64 records = askLength() / size;
    if (records == 0)
        return false;
    const size_t bytes = size_t(records) * size_t(size);
    installBusErrorRecovery();
    void* mapped = ::mmap(nullptr, bytes, PROT_READ, MAP_SHARED, h.fd, 0);
    if (mapped == MAP_FAILED)
        return false;
    h.mapped = static_cast<const uint8_t*>(mapped);
    h.mappedRecords = records;
    h.mappedBytes = bytes;
    return true;
}

void RecordFile::ReleaseMappedRecords(qint64 from, qint64 to) const {
    requireOpen();
    const Handle& h = *handle;
    if (!h.mapped)
        return;
    from = std::clamp<qint64>(from, 0, h.mappedRecords);
    to = std::clamp<qint64>(to, from, h.mappedRecords);
    // The kernel maps a cached book in blocks of up to 2 MB (huge pages) at
    // aligned offsets, and giving back part of a block splits its mapping,
    // each split a TLB flush on every processor of the program. So the blocks
    // from the one holding `from` up to the one holding `to` go back whole:
    // a walk that gives back behind it, range after range, gives back every
    // block once. The block holding `to` stays, as does a neighbour's record
    // after it; one before `from` in the same block is read again from the
    // cache should it be asked for.
    constexpr uintptr_t block = uintptr_t(2) << 20;
    const auto start = reinterpret_cast<uintptr_t>(h.mapped);
    const uintptr_t first = (size_t(from) * size_t(size)) / block * block,
                    last = (size_t(to) * size_t(size)) / block * block;
    if (first < last)
        ::madvise(reinterpret_cast<void*>(start + first), last - first, MADV_DONTNEED);
}

void RecordFile::UnmapRecords() {
    if (handle)
        handle->unmap();
}

void RecordFile::SkipRecord() {
    requireOpen();
    ++handle->pos;
}

void RecordFile::WriteBytes(const uint8_t* record) {
    requireOpen();
    Handle& h = *handle;
    int left = writesLeft.load();
    while (left > 0 && !writesLeft.compare_exchange_weak(left, left - 1)) {
    }
    if (left == 0) {
        if (tornWrites.load() && (h.pos == 0 || holdsRecord(h.pos - 1))) // as a crash leaves it
            (void)!::pwrite(h.fd, record, size_t(size) / 2, off_t(h.pos) * size);
        fail(io::WriteFailed);
    }
    // The seek went beyond the end: the write would leave a hole of garbage.
    if (h.pos > 0 && !holdsRecord(h.pos - 1))
        fail(io::SeekOutsideFile);

    const off_t offset = off_t(h.pos) * size;
    size_t done = 0;
    h.dirty = true;
    while (done < size_t(size)) {
        const ssize_t n = ::pwrite(h.fd, record + done, size_t(size) - done, offset + off_t(done));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            fail(writeCode(errno));
        }
        if (n == 0)
            fail(io::WriteFailed);
        done += size_t(n);
    }
    h.bytes = std::max(h.bytes, qint64(offset) + size);
    ++h.pos;
}

void RecordFile::Seek(qint64 index) {
    requireOpen();
    if (index < 0)
        fail(io::SeekOutsideFile);
    // A position beyond the end is kept: a read there fails as a read past
    // the end, a write there is refused (it would leave a hole of garbage).
    handle->pos = index;
}

qint64 RecordFile::askLength() const {
    struct stat st;
    if (::fstat(handle->fd, &st) != 0)
        fail(ioCodeForErrno(errno));
    handle->bytes = qint64(st.st_size);
    return handle->bytes;
}

bool RecordFile::holdsRecord(qint64 index) const {
    const qint64 end = (index + 1) * size;
    return end <= handle->bytes || end <= askLength();
}

qint64 RecordFile::FileSize() const {
    requireOpen();
    return askLength() / size;
}

qint64 RecordFile::FilePos() const {
    requireOpen();
    return handle->pos;
}

bool RecordFile::Eof() const {
    return !holdsRecord(FilePos());
}

void RecordFile::Close() {
    requireOpen();
    std::unique_ptr<Handle> h = std::move(handle);
    int code = 0;
    if (h->rewrite && ::fchmod(h->fd, h->mode) != 0)
        code = ioCodeForErrno(errno);
    // A rewrite is complete on disk before it replaces the target, so the
    // target is either old or new, never partial.
    if (code == 0 && (h->rewrite || h->dirty) && ::fsync(h->fd) != 0)
        code = writeCode(errno);
    if (code == 0 && (h->rewrite || h->dirty) && flushesFail.load())
        code = io::WriteFailed;
    if (::close(h->fd) != 0 && code == 0)
        code = writeCode(errno);
    if (h->rewrite) {
        if (code == 0 && ::rename(h->temp.constData(), h->target.constData()) != 0)
            code = ioCodeForErrno(errno);
        if (code != 0)
            ::unlink(h->temp.constData());
    }
    if (code != 0)
        fail(code);
}

void RecordFile::Abandon() {
    if (!handle)
        return;
    std::unique_ptr<Handle> h = std::move(handle);
    ::close(h->fd);
    if (h->rewrite)
        ::unlink(h->temp.constData());
}

void RecordFile::Erase() {
    if (handle)
        fail(io::AccessDenied);
    EraseFile(assigned);
}

void RecordFile::Rename(const QString& newPath) {
    if (handle)
        fail(io::AccessDenied);
    RenameFile(assigned, newPath);
    assigned = newPath;
}

void RecordFile::tearFailingWrites(bool tear) {
    tornWrites.store(tear);
}

void RecordFile::failFlushes(bool fail) {
    flushesFail.store(fail);
}

void RecordFile::failWritesAfter(int count) {
    writesLeft.store(count < 0 ? -1 : count);
}

} // namespace platform
