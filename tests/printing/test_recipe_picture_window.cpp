// The recipe picture window: the print of the current recipe's picture file
// into a PDF file, scaled by the factor of the size field, and the factor's
// way into Kulmet.opt.

#include "GuiTest.h"
#include "KeyboardUser.h"
#include "PrintDialogUser.h"
#include "platform/widgets/Printers.h"
#include "printing/PrintPreviewWindow.h"
#include "printing/RecipePictureWindow.h"
#include "store/SettingsFiles.h"

#include <QDir>
#include <QImage>
#include <QRegularExpression>

using namespace testing_support;
using printing::PictureOpener;
using printing::TRecipePictureWindow;

namespace {

// Where a PDF page drew its one image: the device rectangle and the
// image's own size.
struct DrawnImage {
    // Left and top are the translation of the first matrix; width and height are its scale times
    // the image's pixels, in the page's own units.
    QRectF rect;
    QSize size;
};

// The content streams of a PDF file, inflated.
QByteArray pdfContent(const QByteArray& pdf) {
    // Walks the raw bytes from one "/FlateDecode" to the next and joins whatever inflates. It does
    // not parse PDF objects, so other deflated streams land in the result too; drawnImages picks
    // its operators out by pattern.
    QByteArray content;
    qsizetype at = 0;
    while ((at = pdf.indexOf("/FlateDecode", at)) >= 0) {
        // The search starts at the filter name, so the first "stream" found opens the data of the
        // same object. The 6 is the length of that word; the line ends behind it are skipped next,
        // because they do not belong to the zlib data.
        qsizetype start = pdf.indexOf("stream", at) + 6;
        while (start < pdf.size() && (pdf[start] == '\r' || pdf[start] == '\n'))
            ++start;
        const qsizetype end = pdf.indexOf("endstream", start);
        QByteArray zlib(4, 0); // qUncompress wants the expected size first
        // The four bytes are a big-endian number, so this one stands for 0x00010000, a starting
        // size of 65536 bytes.
        zlib[1] = 1;
        content += qUncompress(zlib + pdf.mid(start, end - start));
        // The next search begins behind this stream, so its compressed bytes are not searched for
        // a filter name.
        at = end;
    }
    return content;
}

// Qt draws an image as "sx 0 0 sy x y cm" then "w 0 0 -h 0 h cm /Im Do".
std::vector<DrawnImage> drawnImages(const QByteArray& pdf) {
    // Captures 1 and 2 are the scales, 3 and 4 the position, 5 and 6 the image's width and height
    // in pixels. The \s+ also spans line ends between the operators.
    static const QRegularExpression draw(
        R"(([-\d.]+) 0 0 ([-\d.]+) ([-\d.]+) ([-\d.]+) cm\s+(\d+) 0 0 -(\d+) 0 \d+ cm /Im\d+\s+Do)");
    std::vector<DrawnImage> images;
    auto it = draw.globalMatch(QString::fromLatin1(pdfContent(pdf)));
    while (it.hasNext()) {
        const auto m = it.next();
        const QSize size(m.captured(5).toInt(), m.captured(6).toInt());
        // The page size is scale times pixels: an image 800 wide that covers 3800 units is drawn
        // with a scale of 4.75, and 4.75 * 800 gives 3800 back.
        images.push_back({QRectF(m.captured(3).toDouble(), m.captured(4).toDouble(),
                                 m.captured(1).toDouble() * size.width(),
                                 m.captured(2).toDouble() * size.height()),
                          size});
    }
    return images;
}

// One flat colour without an alpha channel, so the same image can be saved as JPEG, BMP or PNG.
QImage picture(int width, int height, QColor colour = Qt::darkGreen) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// Each test starts with printing turned into Ausdruck.pdf in the test folder. A test that needs a
// print queue or the print dialog's own file switches this off with an empty path.
class PictureWindowTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        platform::printer_test::reset();
        pdf = folder.file("Ausdruck.pdf");
        platform::printer_test::printToPdf(pdf);
        // QImage::save does not create directories, so the picture folder has to exist before
        // savePicture is called.
        QDir().mkpath(folder.file("Bilder"));
    }
    // The window goes first, while the printer hooks and the base fixture still stand. Deleting a
    // null pointer does nothing, so a test need not have opened it.
    void TearDown() override {
        delete ::RecipePictureWindow;
        platform::printer_test::printToPdf(QString());
        platform::printer_test::reset();
        GuiTest::TearDown();
    }
    // The format is passed explicitly, so a name's ending may contradict the content, as in the
    // case "JpegNamedBmp". A failed ASSERT here leaves this helper, not the calling test.
    void savePicture(const QString& name, const QImage& image, const char* format) {
        ASSERT_TRUE(image.save(folder.file("Bilder/" + name), format));
    }
    // The size setting must be in place before the window opens, because opening turns it into the
    // print factor. The window is handed back through its global pointer.
    TRecipePictureWindow* open(int factor, const QImage& shown = picture(10, 10),
                               PictureOpener opener = PictureOpener::EntryOrEdit) {
        s().option.bildgroesse = factor;
        printing::openPictureWindow(shown, opener);
        return ::RecipePictureWindow;
    }
    // Reads the factor from the file itself, not from memory, so a test can tell whether a change
    // was really saved. A missing file or one of another length gives -1.
    int32_t storedFactor() const {
        const QByteArray opt = folder.read("Kulmet.opt");
        if (opt.size() != store::optionen::Size)
            return -1;
        // Four bytes from offset 792, lowest first: a factor of 12 is stored as 12, 0, 0, 0.
        // Without the casts to uint8_t a byte above 127 could be sign-extended and spoil the
        // higher ones.
        return int32_t(uint8_t(opt[792]) | uint8_t(opt[793]) << 8 | uint8_t(opt[794]) << 16 |
                       uint8_t(opt[795]) << 24);
    }

    QString pdf;
};

// One row of the print table. A case with printed set ignores error; one without it expects
// exactly that notice, or no dialog when error is null.
struct PrintCase {
    const char* label;
    const char* fileName; // datei.bild
    const char* format;   // of the file in Bilder/; "TEXT": no picture; nullptr: no file
    // Pixels of the saved picture and the base of the expected rectangle; without a real picture
    // file the value is not used.
    QSize size;
    int factor;
    bool printed;
    const char* error; // the notice shown, or nullptr
};

// GoogleTest finds this overload by argument lookup and names a failing case by its label instead
// of dumping the struct's bytes.
void PrintTo(const PrintCase& c, std::ostream* os) {
    *os << c.label;
}

class PrintTest : public PictureWindowTest, public ::testing::WithParamInterface<PrintCase> {};

TEST_P(PrintTest, PrintsThePictureFileOfTheCurrentRecipe) {
    const PrintCase& c = GetParam();
    // The std::string makes this a comparison of characters; two const char pointers would be
    // compared by address.
    if (c.format && c.format == std::string("TEXT"))
        folder.write(QStringLiteral("Bilder/") + c.fileName, "kein Bild");
    else if (c.format)
        savePicture(c.fileName, picture(c.size.width(), c.size.height()), c.format);
    s().datei.bild = c.fileName;
    // The window shows another picture than the one the recipe names.
    TRecipePictureWindow* window = open(c.factor, picture(33, 22, Qt::red));
    // Printing scales by sonst3, so a factor that did not arrive there stops the test before the
    // rectangle is checked.
    ASSERT_EQ(s().option.sonst3, c.factor);

    window->Button1->Click();

    if (!c.printed) {
        // A refused print must not leave an empty PDF behind, nor count a page.
        EXPECT_FALSE(QFileInfo::exists(pdf));
        EXPECT_EQ(platform::printer_test::pagesPrinted(), 0);
        EXPECT_EQ(dialogTexts(), c.error ? QStringList{c.error} : QStringList{});
        return;
    }
    EXPECT_EQ(platform::printer_test::pagesPrinted(), 1);
    EXPECT_TRUE(dialogTexts().isEmpty());
    const auto images = drawnImages(folder.read("Ausdruck.pdf"));
    ASSERT_EQ(images.size(), 1u);
    // The window shows 33 by 22 pixels, so the size of the file's picture proves that the print
    // came from the file and not from the screen.
    EXPECT_EQ(images[0].size, c.size);
    // Right and bottom are pixels times factor, and the fixed corner is taken off them: 800 by 600
    // at factor 5 gives 4000 - 200 = 3800 and 3000 - 100 = 2900.
    const QRectF expected(200, 100, c.size.width() * c.factor - 200,
                          c.size.height() * c.factor - 100);
    // The PDF holds decimals of limited length, so scale times pixels can miss the whole number by
    // a little.
    EXPECT_NEAR(images[0].rect.left(), expected.left(), 0.01);
    EXPECT_NEAR(images[0].rect.top(), expected.top(), 0.01);
    EXPECT_NEAR(images[0].rect.width(), expected.width(), 0.01);
    EXPECT_NEAR(images[0].rect.height(), expected.height(), 0.01);
}

// Shared by the missing file and the unreadable one: the notice does not tell the two apart.
const char* const NotLoaded = "Das Bild kann nicht gedruckt werden: die Datei fehlt im Ordner "
                              "\"Bilder\" oder ist kein lesbares Bild.";

// Every picture the windows show prints, read by its content whatever its
// ending says; one that cannot be loaded gives a notice.
INSTANTIATE_TEST_SUITE_P(
    Endings, PrintTest,
    ::testing::Values(
        PrintCase{"Jpeg", "Suppe.jpg", "JPEG", {800, 600}, 5, true, nullptr},
        PrintCase{"Bitmap", "Braten.bmp", "BMP", {40, 30}, 12, true, nullptr},
        PrintCase{"Png", "Kuchen.png", "PNG", {80, 60}, 5, true, nullptr},
        PrintCase{"UpperCaseJpg", "Suppe.JPG", "JPEG", {80, 60}, 5, true, nullptr},
        PrintCase{"UpperCaseBmp", "Braten.BMP", "BMP", {80, 60}, 5, true, nullptr},
        PrintCase{"MixedCasePng", "Kuchen.Png", "PNG", {80, 60}, 5, true, nullptr},
        PrintCase{"FourLetterEnding", "Suppe.jpeg", "JPEG", {80, 60}, 5, true, nullptr},
        PrintCase{"JpegNamedBmp", "Falsch.bmp", "JPEG", {80, 60}, 5, true, nullptr},
        PrintCase{"MissingFile", "Fehlt.jpg", nullptr, {80, 60}, 5, false, NotLoaded},
        PrintCase{"NoPicture",
                  "",
                  nullptr,
                  {80, 60},
                  5,
                  false,
                  "Zu diesem Rezept ist kein Bild gespeichert."},
        PrintCase{"NoPictureContent", "Kaputt.png", "TEXT", {80, 60}, 5, false, NotLoaded}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(PrintRectangle, RightAndBottomArePageCoordinatesPassedOnUnchanged) {
    EXPECT_EQ(TRecipePictureWindow::printRect({800, 600}, 5),
              QRect(QPoint(200, 100), QSize(3800, 2900)));
    // Below (200, 100) the rectangle turns over instead of being mended.
    const QRect small = TRecipePictureWindow::printRect({150, 80}, 1);
    // 150 * 1 - 200 = -50 across and 80 * 1 - 100 = -20 down, while the corner stays at (200,
    // 100).
    EXPECT_EQ(small.left(), 200);
    EXPECT_EQ(small.top(), 100);
    EXPECT_EQ(small.width(), -50);
    EXPECT_EQ(small.height(), -20);
    // Factor 0 puts right and bottom at 0, so the size is the corner's distance from the origin,
    // negated.
    EXPECT_EQ(TRecipePictureWindow::printRect({800, 600}, 0), QRect(200, 100, -200, -100));
}

TEST(PrintRectangle, AHugeFactorFromTheOptionsKeepsTheRectangleOnItsSide) {
    // 800 times either limit does not fit into 32 bits. A wrapped product could change its sign
    // and turn the rectangle over.
    for (const int factor : {std::numeric_limits<int>::max(), std::numeric_limits<int>::min()}) {
        SCOPED_TRACE(factor);
        const QRect rect = TRecipePictureWindow::printRect({800, 600}, factor);
        EXPECT_EQ(rect.left(), 200);
        EXPECT_EQ(rect.top(), 100);
        // Compares two truths, so one line serves both factors: a positive size for the largest,
        // none for the smallest.
        EXPECT_EQ(rect.width() > 0, factor > 0);
        EXPECT_EQ(rect.height() > 0, factor > 0);
    }
}

TEST_F(PictureWindowTest, OpeningStoresTheSizeSettingAsFactorOnlyWhenTheFieldChanges) {
    // Starts from a factor other than 7, so that opening has a change to store.
    s().option.sonst3 = 3;
    TRecipePictureWindow* window = open(7);
    EXPECT_EQ(window->RxSpinEdit1->Text(), "7");
    EXPECT_EQ(s().option.sonst3, 7);
    EXPECT_EQ(storedFactor(), 7);

    // The same setting again leaves the field and the file alone.
    QFile::remove(folder.file("Kulmet.opt"));
    // With the file removed, any write during this second opening would bring it back. The test
    // goes on with the pointer from the first opening, so the window object has to outlive this
    // call.
    open(7);
    EXPECT_FALSE(folder.exists("Kulmet.opt"));

    // The user's own factor goes into the options at once; the size
    // setting stays.
    window->RxSpinEdit1->SetText("12");
    EXPECT_EQ(s().option.sonst3, 12);
    EXPECT_EQ(storedFactor(), 12);
    EXPECT_EQ(s().option.bildgroesse, 7);
    EXPECT_TRUE(dialogTexts().isEmpty());
}

TEST_F(PictureWindowTest, AFactorThatIsNoWholeNumberKeepsThePreviousOne) {
    TRecipePictureWindow* window = open(4);
    // The whole file is kept, so the comparison below would also notice a change outside the
    // factor's four bytes.
    const QByteArray stored = folder.read("Kulmet.opt");
    for (const char* text : {"", "2,5", "x"}) {
        // Each text must raise one notice of its own; without clearing, the notices of earlier
        // rounds would be counted too.
        platform::dialog_test::clear();
        window->RxSpinEdit1->SetText(text);
        EXPECT_EQ(dialogTexts().size(), 1) << text;
        EXPECT_EQ(s().option.sonst3, 4) << text;
        EXPECT_EQ(folder.read("Kulmet.opt"), stored) << text;
    }
}

TEST_F(PictureWindowTest, ShowsTheOpenersPictureAtItsSizeAndBeendenHidesTheScrollArea) {
    const QImage shown = picture(640, 480, Qt::blue);
    // The second round meets the state the first one left: Beenden has hidden the scroll area and
    // switched Stretch on, and opening has to undo both.
    for (PictureOpener opener : {PictureOpener::EntryOrEdit, PictureOpener::ListWindow}) {
        TRecipePictureWindow* window = open(2, shown, opener);
        EXPECT_TRUE(window->Showing());
        EXPECT_TRUE(window->ScrollBox1->Visible());
        EXPECT_TRUE(window->Image1->Visible());
        EXPECT_TRUE(window->Image1->AutoSize());
        EXPECT_FALSE(window->Image1->Stretch());
        EXPECT_EQ(window->Image1->Picture(), shown);
        EXPECT_EQ(window->Image1->Width(), 640);
        EXPECT_EQ(window->Image1->Height(), 480);

        window->Button2->Click();
        EXPECT_FALSE(window->Showing());
        EXPECT_FALSE(window->ScrollBox1->Visible());
        EXPECT_TRUE(window->Image1->Visible());
        EXPECT_TRUE(window->Image1->Stretch());
    }
}

TEST_F(PictureWindowTest, EscapeLeavesTheWindowAsBeendenDoes) {
    TRecipePictureWindow* window = open(2, picture(640, 480, Qt::blue), PictureOpener::ListWindow);
    bringToFront(window);
    // The key goes to whichever control has the focus, so the window is brought to the front
    // first.
    pressInFocus(window, Qt::Key_Escape, "\x1b");
    EXPECT_FALSE(window->Showing());
    EXPECT_FALSE(window->ScrollBox1->Visible());
}

TEST_F(PictureWindowTest, CoversTheWorkAreaWithTheButtonsAboutItsMiddle) {
    TRecipePictureWindow* window = open(1);
    EXPECT_EQ(window->Left(), 0);
    EXPECT_EQ(window->Top(), 0);
    EXPECT_EQ(window->Width(), 1280);
    EXPECT_EQ(window->Height(), 984);
    EXPECT_EQ(window->Caption(), "Bild anzeigen.");
    // Button1 ends at 630, 10 left of the middle at 640, whatever its width; Button2 begins at
    // 635, which leaves a gap of 5.
    EXPECT_EQ(window->Button1->Left(), 640 - (window->Button1->Width() + 10));
    EXPECT_EQ(window->Button2->Left(), 635);
    EXPECT_EQ(window->Button5->Left(), 1280 - 150);
    EXPECT_EQ(window->Panel1->Height(), 45);
}

TEST_F(PictureWindowTest, PrinterSetupRunsTheDialogWhateverItsAnswer) {
    TRecipePictureWindow* window = open(1);
    // The dialog is answered with a refusal, which must neither raise a notice nor close the
    // window; the second click shows that it can be run again.
    platform::printer_test::answerSetup(false);
    window->Button5->Click();
    window->Button5->Click();
    EXPECT_EQ(platform::printer_test::setupDialogsShown(), 2);
    EXPECT_TRUE(window->Showing());
    EXPECT_TRUE(dialogTexts().isEmpty());
}

TEST_F(PictureWindowTest, AJobTheQueueRefusesIsReportedWithThePrintersName) {
    FakePrintSystem cups;
    cups.queue = QStringLiteral("Keller");
    cups.accepts = false;
    platform::printer_test::usePrintSystem(&cups);
    // Takes back the PDF target set by SetUp, so that the job goes to the fake queue.
    platform::printer_test::printToPdf(QString());
    savePicture("Suppe.jpg", picture(80, 60), "JPEG");
    s().datei.bild = "Suppe.jpg";
    TRecipePictureWindow* window = open(5);

    window->Button1->Click();

    // The job has to reach the queue once; the refusal comes from there and not from an earlier
    // check.
    ASSERT_EQ(cups.jobs.size(), 1u);
    const QStringList shown = dialogTexts();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].startsWith("Der Drucker „Keller“ hat den Druckauftrag nicht angenommen."))
        << shown[0];
    EXPECT_TRUE(window->Showing());
}

TEST_F(PictureWindowTest, AFileChosenInAPreviewServesLaterPreviewsAndThePictureWindow) {
    // No file is preset here, so the one picked in the dialog is the target that later prints must
    // take over.
    platform::printer_test::printToPdf(QString());
    store::druck_anlegen();
    const QString chosen = folder.file("Gewaehlt.pdf");
    printing::RecipePrintout recipe;
    recipe.name = "Apfelkuchen";
    printing::openRecipePreview(recipe, [] {});
    // The click opens the print dialog, and the second function works in it: it picks the file and
    // confirms.
    withPrintDialog([] { ::PrintPreviewWindow->Button5->Click(); },
                    [&](QPrintDialog& dialog) {
                        pickFile(dialog, chosen);
                        confirm(dialog);
                    });
    ::PrintPreviewWindow->Button3->Click();

    savePicture("Suppe.jpg", picture(80, 60), "JPEG");
    s().datei.bild = "Suppe.jpg";
    open(5)->Button1->Click();
    EXPECT_EQ(drawnImages(folder.read("Gewaehlt.pdf")).size(), 1u);
    ::RecipePictureWindow->Button2->Click();

    // Removing the file makes sure that the "%PDF" read below comes from the new print and not
    // from the one before.
    ASSERT_TRUE(QFile::remove(chosen));
    printing::openRecipePreview(recipe, [] {});
    ::PrintPreviewWindow->Button2->Click();
    EXPECT_TRUE(folder.read("Gewaehlt.pdf").startsWith("%PDF"));
    EXPECT_TRUE(dialogTexts().isEmpty()) << dialogTexts().join(" | ").toStdString();
    delete ::PrintPreviewWindow;
    // Objects marked with deleteLater normally wait for the event loop; this deletes them now,
    // before the fixture is taken down.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace
