#pragma once
// The guarded block every store file routine runs its open, transfers and
// close in.

#include "platform/core/Errors.h"
#include "platform/core/RecordFile.h"

namespace store {

// Runs body. A read past the end of the file (also of a partial record)
// closes the file and ends the block quietly: false. Any other failure closes
// the file (a rewrite keeps the old content) and reaches the caller: a failed
// open, create, write or seek ends the whole operation with its I/O error.
template <class Body> bool guarded(platform::RecordFile& file, Body&& body) {
    try {
        body();
        return true;
    } catch (const platform::EInOutError& error) {
        file.Abandon();
        if (error.ErrorCode == platform::io::ReadPastEnd)
            return false;
        throw;
    } catch (...) {
        file.Abandon();
        throw;
    }
}

} // namespace store
