#pragma once
// The visual style kept in Styledat.txt, and the colour dialog's 16 custom
// colours kept in farb.txt.

#include "platform/widgets/Dialogs.h"
#include "platform/widgets/Graphics.h"

#include <QString>

namespace appearance {

// The name of the active style, as Styledat.txt holds it.
extern QString Style;
// 1 when the last dialog run by colored was cancelled, else 0.
extern int abbruch;

// Writes Style to Styledat.txt: the name alone, without a line end.
void style_speichern();
// Reads the first line of Styledat.txt into Style (an empty line or a
// missing file: "Windows"), applies it and maximises the main window.
void style_lesen();
// Makes Style the active style. A name no style has is reported, and
// "Windows" is applied and stored in its place so that the caller goes on
// and the next reading finds a style.
void applyStyle();

// The custom colours of farb.txt ("ColorA" to "ColorP", $BBGGRR in
// hexadecimal): a missing file, name or value, or one that is not
// hexadecimal, leaves that slot empty.
void loadCustomColours(platform::TColorDialog& dialog);
// Sets the 16 names to the dialog's custom colours (upper-case hexadecimal,
// at least six digits) and keeps every other line of the file.
void saveCustomColours(const platform::TColorDialog& dialog);

// Runs the dialog with the colour it holds; on confirm saves the custom
// colours, on cancel sets abbruch to 1.
void colored(platform::TColorDialog& dialog);
// Runs the dialog preset with cl; on confirm cl takes the colour chosen, the
// custom colours are saved and the result is true.
bool Farben_auswaehlen(platform::TColorDialog& dialog, platform::TColor& cl);

} // namespace appearance
