#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>

// One button of the shape editor's tool grid. It never acts on the curve
// itself: a press, or the pointer entering or leaving, becomes a command
// message to its parent, the side panel, which does the work and writes the
// button's state back.
class VORN_SG_EDITOR_BUTTON : public juce::Component
{
public:
    enum Id
    {
        BUTTON_POINT_EDITOR,
        BUTTON_LINE_PENCIL,
        BUTTON_STEP_PENCIL,
        BUTTON_PLUS_PENCIL,
        BUTTON_TOGGLE_4,
        BUTTON_SELECT_MODE,
        BUTTON_SNAP,
        BUTTON_GRID_X,
        BUTTON_GRID_LINK,
        BUTTON_GRID_Y,
        BUTTON_MORPH_MODE,
        BUTTON_RANDOM_REORDER,
        BUTTON_RANDOM_CURVE,
        BUTTON_RANDOM_SEQUENCE,
        BUTTON_RANDOMIZE,
        BUTTON_SMOOTH,
        BUTTON_NORMALIZE,
        BUTTON_DOUBLE,
        BUTTON_MIRROR,
        BUTTON_CHOP_GRID_X,
        BUTTON_CHOP_ALL_SHAPES,
        BUTTON_ROLL_LEFT,
        BUTTON_ROLL_RIGHT,
        BUTTON_FLIP_VERTICAL,
        BUTTON_FLIP_HORIZONTAL,
        BUTTON_COPY,
        BUTTON_PASTE,
        BUTTON_LOAD_MORPH_SHAPE,
        BUTTON_SAVE_MORPH_SHAPE,
        BUTTON_CAPTURE,
        kButtonCount
    };

    // radio: lights on a press, the panel puts out the rest of its group;
    // toggle: each press flips; momentary: lit while the mouse is held;
    // three_state: each press steps through 0, 1, 2.
    enum class Kind { radio, toggle, momentary, three_state };

    // What one id shows and says. A message of 0 is none.
    struct Row
    {
        const char* caption;   // nullptr for none (the grid counts and morph mode make their own)
        int icon_cell;         // column of the icon strip, -1 for none
        Kind kind;
        int message;           // on a press; a toggle's when it lights
        int right_message;     // on a press with the right mouse button
        int off_message;       // a toggle's when it goes out
        int enter_message;     // on pointer entry, before kPointerMoved
    };

    static const Row& row(int id);

    // Pointer messages to the parent.
    static constexpr int kLeft = 5025;
    static constexpr int kPointerMoved = 5026;   // the parent reads Mouse_Over when it arrives

    // The morph-mode button's press messages, by the state it leaves.
    static constexpr int kMorphFromOut = 5057;
    static constexpr int kMorphFromLit = 5058;
    static constexpr int kMorphFromLinear = 5056;

    // What a press does: the message it posts and the state it leaves.
    struct Press
    {
        int message;
        int32_t state;
    };
    static Press press_result(int id, int32_t state, bool right_button);

    VORN_SG_EDITOR_BUTTON(int id, juce::Colour colour);
    ~VORN_SG_EDITOR_BUTTON() override;

    void mouseEnter(const juce::MouseEvent&) override;
    void mouseExit(const juce::MouseEvent&) override;
    void mouseDown(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent&) override;
    void paint(juce::Graphics& g) override;
    void resized() override {}   // paint works out all geometry from the current size

    // The caption for the current state and value, translated.
    juce::String caption() const;

    // The lit face's colour: the select mode's colour lightened, else the
    // common lit grey.
    juce::Colour lit_colour() const;

    // The strip of tool pictograms, 64 x 64 cells: row 0 black, row 1 white.
    static juce::Image icon_strip();

    int32_t Button_State = 0;   // 0 out, 1 lit; the morph mode also 2 (lit, "Linear")
    const int32_t Button_ID;
    int32_t Button_Value = 16;  // the snap-grid count the grid buttons show
    juce::Colour Button_Colour; // the select mode's lit face
    bool Mouse_Over = false;
    const int32_t Icon_Cell;

private:
    void post_to_parent(int message);

    // Frame measures for a button H high.
    struct Frame
    {
        float m, iw, ih, r;
    };
    Frame frame() const;
    void paint_face(juce::Graphics& g, const Frame& f, bool lit) const;
    void paint_caption(juce::Graphics& g, const Frame& f, juce::Colour colour) const;
    void paint_icon(juce::Graphics& g, const Frame& f, bool lit) const;
    void paint_symbol(juce::Graphics& g, bool lit) const;
    void paint_morph_circles(juce::Graphics& g, bool lit) const;
    void paint_die(juce::Graphics& g, bool lit) const;
    void paint_chopped_curve(juce::Graphics& g, float cy, float vertical_unit) const;
    void paint_centred_columns(juce::Graphics& g, bool lit) const;
};
