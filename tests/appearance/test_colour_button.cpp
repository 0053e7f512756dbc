// The colour button's faces, grabbed to an image: the colour face, the
// pushed offset, the disabled look and the frame of the active button; a
// double click counts as two presses.

#include "QtAppEnvironment.h"
#include "appearance/ColourButton.h"
#include "platform/widgets/Styles.h"

#include <QMouseEvent>
#include <gtest/gtest.h>

using appearance::TColourButton;

namespace {

// Draws one button of 120 x 30 into an image and judges it by its pixels, so positions in the
// tests count from the button's own top left corner.
class ColourButtonTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A QWidget may not be created before the QApplication exists.
        qtApp();
        // Frames and palette depend on the style, and the style is shared by the whole process, so
        // it is fixed for each test.
        platform::TStyleManager::TrySetStyle("Windows");
        window = std::make_unique<QWidget>();
        window->resize(200, 60);
        button = new TColourButton(window.get());
        button->SetBounds(10, 10, 120, 30);
        // A light face lets the lightness limits below tell the caption from its background.
        button->SetColor(platform::clWhite);
    }
    QImage face() const { return button->grab().toImage(); }

    // The box around the caption's dark pixels inside the frame.
    static QRect captionBox(const QImage& image) {
        // Starts empty and grows by each dark pixel. With no caption it stays empty, which a test
        // must rule out before it compares positions.
        QRect box;
        // Four pixels are left out on every side to keep the frame's dark lines out of the result.
        for (int y = 4; y < image.height() - 4; ++y)
            for (int x = 4; x < image.width() - 4; ++x)
                if (QColor(image.pixel(x, y)).lightness() < 100)
                    box |= QRect(x, y, 1, 1);
        return box;
    }
    // Pixels inside the frame that are not the face colour.
    static int captionPixels(const QImage& image) {
        // The pixel at (6, 6) stands for the face, so the caption must not reach that corner.
        const QRgb face = image.pixel(6, 6);
        int count = 0;
        for (int y = 4; y < image.height() - 4; ++y)
            for (int x = 4; x < image.width() - 4; ++x)
                if (image.pixel(x, y) != face)
                    ++count;
        return count;
    }
    // The limit of 60 is stricter than the 100 in captionBox(), to count black text but not greyed
    // text.
    static int darkPixels(const QImage& image) {
        int count = 0;
        for (int y = 4; y < image.height() - 4; ++y)
            for (int x = 4; x < image.width() - 4; ++x)
                if (QColor(image.pixel(x, y)).lightness() < 60)
                    ++count;
        return count;
    }

    std::unique_ptr<QWidget> window;
    TColourButton* button = nullptr;
};

TEST_F(ColourButtonTest, TheFaceShowsTheButtonsColour) {
    // The lowest byte of a TColor is red and the third is blue, the reverse of the usual RGB
    // notation.
    button->SetColor(0x0000FF); // red
    EXPECT_EQ(QColor(face().pixel(6, 6)), QColor(Qt::red));
    button->SetColor(0xFF0000);
    EXPECT_EQ(QColor(face().pixel(6, 6)), QColor(Qt::blue));
}

TEST_F(ColourButtonTest, APushedButtonMovesItsCaptionOnePixelDownRight) {
    button->SetCaption("Endfarbe");
    const QRect up = captionBox(face());
    // Two empty boxes would prove nothing about the offset.
    ASSERT_FALSE(up.isEmpty());
    button->setDown(true);
    const QImage pushed = face();
    EXPECT_EQ(captionBox(pushed), up.translated(1, 1));
    // the raised frame gives way to a one-pixel shadow frame
    EXPECT_EQ(QColor(pushed.pixel(0, 15)), button->palette().color(QPalette::Dark));
}

TEST_F(ColourButtonTest, ADisabledButtonKeepsItsFaceAndGreysItsCaption) {
    button->SetColor(0x00FFFF); // yellow
    button->SetCaption("Endfarbe");
    // Shows that the enabled caption is dark, so that the zero further down means a change. The
    // yellow face has a lightness of about 127 and never counts as dark.
    EXPECT_GT(darkPixels(face()), 0);
    button->SetEnabled(false);
    const QImage disabled = face();
    EXPECT_EQ(QColor(disabled.pixel(6, 6)), QColor(Qt::yellow));
    EXPECT_EQ(darkPixels(disabled), 0);
    EXPECT_GT(captionPixels(disabled), 0); // still there, in the disabled look
}

TEST_F(ColourButtonTest, TheDefaultButtonWithoutFocusHasTheOuterFrameOnly) {
    const QColor frame = button->palette().color(QPalette::Shadow);
    // The frame must be absent before setDefault(), otherwise its presence afterwards would say
    // nothing.
    EXPECT_NE(QColor(face().pixel(0, 15)), frame);
    button->setDefault(true);
    // IsFocused() answers true for the default button even without the keyboard focus, while the
    // draw state leaves the focus bit out.
    EXPECT_TRUE(button->IsFocused());
    EXPECT_EQ(QColor(face().pixel(0, 15)), frame);
    EXPECT_EQ(button->drawState() & appearance::ODS_FOCUS, 0); // so no focus rectangle
}

TEST_F(ColourButtonTest, TheDrawHandlerGetsTheFaceAndTheState) {
    QRect seen;
    // No valid state is expected to be -1, so a handler that never ran makes the comparison fail.
    int state = -1;
    button->OnDrawButton = [&](QWidget*, QRect& rect, int s) {
        seen = rect;
        state = s;
    };
    button->setDown(true);
    // Grabbing the image is what makes the button paint and call the handler; the image itself is
    // not needed.
    face();
    // Compared for equality, so a further bit such as ODS_FOCUS would fail too.
    EXPECT_EQ(state, appearance::ODS_SELECTED);
    EXPECT_TRUE(QRect(0, 0, 120, 30).contains(seen));
    EXPECT_EQ(seen.topLeft(), QPoint(2, 2)); // inside the pushed frame, moved by one
}

TEST_F(ColourButtonTest, ADoubleClickCountsAsTwoPresses) {
    int clicks = 0;
    button->OnClick = [&](QObject*) { ++clicks; };
    const QPointF at(20, 10);
    auto send = [&](QEvent::Type type) {
        // The button state in a mouse event is the one after the event, so a release carries no
        // pressed button.
        QMouseEvent event(type, at, button->mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(button, &event);
    };
    send(QEvent::MouseButtonPress);
    send(QEvent::MouseButtonRelease);
    // Qt sends a double click event in place of the second press, so a button that handled plain
    // presses alone would count one click here.
    send(QEvent::MouseButtonDblClick);
    send(QEvent::MouseButtonRelease);
    EXPECT_EQ(clicks, 2);
}

} // namespace
