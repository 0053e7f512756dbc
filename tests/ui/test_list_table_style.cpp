// The list-table styling in its variants: colours, the base font from the
// set that fits the screen, and the gradients.

#include "GuiTest.h"
#include "store/ColourFile.h"
#include "ui/ListTableStyle.h"

using ui::ListTableVariant;

namespace {

// Runs the list-table styling on a real grid in a form and reads the results back from both. The
// fixture gives the 1280 and 1024 font sets different names and sizes, and starts the grid with a
// third font, so the font found afterwards tells which set was applied, if any. Each test then
// varies the colour switches, the variant or the screen's width, height and pixels per inch.
class ListTableStyleTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        store::farben_lesen();
        auto& c = s().colorx;
        c.k1280.grid_s = "Verdana";
        c.k1280.grid_g = 13;
        c.k1024.grid_s = "Georgia";
        c.k1024.grid_g = 11;
        s().option.z_hoehe = 27;
        form = std::make_unique<platform::TForm>();
        grid = new platform::TFilterGrid(form->clientWidget());
        grid->SetFont(platform::TFont{"Tahoma", 9});
    }
    std::unique_ptr<platform::TForm> form;
    platform::TFilterGrid* grid = nullptr;
};

TEST_F(ListTableStyleTest, TheFullFormColoursTheTableAndTheWindow) {
    const auto& c = s().colorx;
    ui::styleListTable(grid, form.get(), ListTableVariant::Full, {1280, 1024, 96});
    EXPECT_EQ(grid->DefaultRowHeight(), 27);
    EXPECT_EQ(grid->FixedColor, c.String_box_ueb);
    EXPECT_EQ(grid->Color(), c.String_box);
    EXPECT_EQ(grid->Font().Color, c.String_box_font);
    EXPECT_EQ(grid->SelectRowColor, c.String_box_mark_Row);
    EXPECT_EQ(form->Color(), c.form_umr);
    EXPECT_EQ(grid->Font().Name, "Verdana"); // k1280 overrides k1024
    EXPECT_EQ(grid->Font().Size, 13);
    EXPECT_EQ(grid->DrawingStyle, platform::gdsGradient);
    EXPECT_EQ(grid->GradientStartColor, c.String_box_ueb);
    EXPECT_EQ(grid->GradientEndColor, c.end_gradient1);
    EXPECT_TRUE(grid->GradientToAllCells());
}

TEST_F(ListTableStyleTest, FlatSwitchesDrawTheClassicStyle) {
    // The two switches act separately: draw_style1 decides the drawing style, cell_style1 whether
    // the gradient reaches all cells.
    s().colorx.draw_style1 = 0;
    s().colorx.cell_style1 = 2; // only 1 means a gradient
    ui::styleListTable(grid, form.get(), ListTableVariant::Full, {1280, 1024, 96});
    EXPECT_EQ(grid->DrawingStyle, platform::gdsClassic);
    EXPECT_FALSE(grid->GradientToAllCells());
    EXPECT_EQ(grid->FixedColor, s().colorx.String_box_ueb);
}

TEST_F(ListTableStyleTest, OnAScreenThatPassesNoTestOnlyTheBookListKeepsItsFont) {
    ui::styleListTable(grid, form.get(), ListTableVariant::Full, {1024, 600, 96});
    EXPECT_EQ(grid->Font().Name, "Verdana"); // the 1280 set

    // The call above left Verdana in the grid; resetting the font makes an untouched one
    // recognisable.
    grid->SetFont(platform::TFont{"Tahoma", 9});
    ui::styleListTable(grid, form.get(), ListTableVariant::BookList, {1024, 600, 96});
    EXPECT_EQ(grid->Font().Name, "Tahoma");
    EXPECT_EQ(grid->Font().Size, 9);

    // The width is still 1024, so the height alone, 768 instead of 600, brings in the 1024 set.
    ui::styleListTable(grid, form.get(), ListTableVariant::BookList, {1024, 768, 96});
    EXPECT_EQ(grid->Font().Name, "Georgia");
}

TEST_F(ListTableStyleTest, TheBookListLeavesRowHeightAlone) {
    // 19 differs from the 27 in z_hoehe, so applying the option here would show.
    grid->SetDefaultRowHeight(19);
    ui::styleListTable(grid, form.get(), ListTableVariant::BookList, {1280, 1024, 96});
    EXPECT_EQ(grid->DefaultRowHeight(), 19);
    EXPECT_EQ(form->Color(), s().colorx.form_umr);
}

TEST_F(ListTableStyleTest, ThePixelsPerInchChooseTheLargeFontSets) {
    s().colorx.g1280.grid_s = "Courier New";
    // Same screen size as in the full test, but 120 instead of 96 pixels per inch: the name comes
    // from g1280, not from k1280's Verdana.
    ui::styleListTable(grid, form.get(), ListTableVariant::Full, {1280, 1024, 120});
    EXPECT_EQ(grid->Font().Name, "Courier New");
}

} // namespace
