// The front panel's second layer, over its element texts: separator, product
// logo, the engine-inactive notice, the root's fade veil, the pack-drop
// overlay, the about panel and the help of a preference toggle.
#include "gui/main_view/VORN_OPENGL_FINAL_FX.h"

#include "OndrixImages.h"
#include "gui/main_view/FFX_PanelTexts.h"
#include "gui/main_view/FFX_TextLayout.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr int kNoticeLines = 2;
// The notice's plate, its corner in plate heights, and the text's alpha
// at notice level 0 (it rests at 0.3).
const juce::Colour kNoticePlate = juce::Colour(0xE0101418);
constexpr float kNoticeCorner = 0.25f;
constexpr float kNoticeRestingAlpha = 0.45f;
constexpr int kAboutLines = 20;
constexpr int kLinkDetailLines = 4;
constexpr int kOptionHelpLines = 4;
constexpr float kLogoShare = 0.37f;   // of the height: the maker logo's band at the top

juce::Image product_logo()
{
    return juce::ImageCache::getFromMemory(OndrixImages::resource_VORN_OPENGL_FINAL_FX_ondrix_png,
                                           OndrixImages::resource_VORN_OPENGL_FINAL_FX_ondrix_pngSize);
}

juce::Image maker_logo()
{
    return juce::ImageCache::getFromMemory(OndrixImages::resource_VORN_OPENGL_FINAL_FX_logo1BigW3dLittle_png,
                                           OndrixImages::resource_VORN_OPENGL_FINAL_FX_logo1BigW3dLittle_pngSize);
}

void draw_maker_logo(juce::Graphics& g, int W, float H, float opacity)
{
    g.setOpacity(opacity);
    g.drawImageWithin(maker_logo(), 0, 0, W, juce::roundToInt(kLogoShare * H),
                      juce::RectanglePlacement::centred | juce::RectanglePlacement::onlyReduceInSize);
}
}

void VORN_OPENGL_FINAL_FX::paint_overlays(juce::Graphics& g)
{
    const int W = getWidth();
    g.setColour(juce::Colours::darkgrey);
    g.fillRect(0, 0, W, 1);

    g.setImageResamplingQuality(juce::Graphics::highResamplingQuality);
    g.setOpacity(1.0f);
    g.drawImageWithin(product_logo(), 0, 0, juce::roundToInt(0.6f * (float) W), getHeight(),
                      juce::RectanglePlacement::xLeft | juce::RectanglePlacement::yBottom);

    paint_notice(g);
    if (fade_level > 0.0f)
        g.fillAll(juce::Colours::black.withAlpha(std::min((float) fade_level, 1.0f)));
    paint_pack_drop(g);
    paint_about(g);
    paint_option_help(g);
}

// The host does not run the audio engine: its name says where to act. The
// notice lies over knobs and their lights, so it stands on a dark plate; it
// lights up when raised and rests dimmer, never too dim to read.
void VORN_OPENGL_FINAL_FX::paint_notice(juce::Graphics& g)
{
    if (engine_active || ! (ui.notice_level > 0.0f))
        return;
    const float level = std::min((float) ui.notice_level, 1.0f);
    const FFX_NoticeLayout notice =
        FFX_notice_layout(FFX_PanelTexts::notice(juce::PluginHostType()), (float) getWidth(), (float) getHeight());
    g.setColour(kNoticePlate);
    g.fillRoundedRectangle(notice.plate, kNoticeCorner * notice.plate.getHeight());
    g.setColour(juce::Colours::lightgrey.withAlpha(kNoticeRestingAlpha + (1.0f - kNoticeRestingAlpha) * level));
    notice.glyphs.draw(g);
}

void VORN_OPENGL_FINAL_FX::paint_pack_drop(juce::Graphics& g)
{
    if (! ui.pack_drop_over || ! (ui.pack_drop_level > 0.0f))
        return;
    const int W = getWidth(), H = getHeight();
    g.fillAll(juce::Colours::white.withAlpha(ui.pack_drop_level));
    g.setColour(juce::Colours::black);
    g.setFont(FFX_named_font("Impact", 0.13f * (float) H, "Italic"));
    g.drawFittedText(FFX_PanelTexts::kDropHeading + ui.drop_text, 0, H / 2, W, H / 3, juce::Justification::centred,
                     kNoticeLines);
    draw_maker_logo(g, W, (float) H, ui.pack_drop_level);
}

void VORN_OPENGL_FINAL_FX::paint_about(juce::Graphics& g)
{
    const float a = ui.about_level;
    if (! (a > 0.0f))
        return;
    const int W = getWidth();
    const float H = (float) getHeight();
    const auto wrapper = juce::PluginHostType::getPluginLoadedAs();
    g.fillAll(juce::Colours::white.withAlpha(a));
    draw_maker_logo(g, W, H, a);

    g.setColour(juce::Colours::black.withAlpha(a));
    const int title_top = juce::roundToInt(0.39f * H);
    g.setFont(FFX_named_font("Verdana", 0.05f * H, "Bold Italic"));
    g.drawFittedText(FFX_PanelTexts::about_title(wrapper), 0, title_top, W, getHeight() - title_top,
                     juce::Justification::centredTop, kAboutLines);
    const int body_top = juce::roundToInt(0.53f * H);
    g.setFont(FFX_named_font("Verdana", 0.038f * H, "Regular"));
    g.drawFittedText(FFX_PanelTexts::about_body(wrapper), 0, body_top, W, getHeight() - body_top,
                     juce::Justification::centredTop, kAboutLines);
    paint_about_links(g, a);
}

// Each zone pulses while hovered; its caption sits in its upper half and
// the line that says more below it.
void VORN_OPENGL_FINAL_FX::paint_about_links(juce::Graphics& g, float a)
{
    const float H = (float) getHeight();
    const float corner = 0.017f * H;
    const float pulse = 0.5f + 0.7f * std::pow(std::sin(ui.about_clock), 2.0f);
    for (size_t z = 0; z < ui.about_links.size(); ++z)
    {
        const auto& zone = ui.about_links[z];
        const juce::Rectangle<float> box = zone.bounds.toFloat();
        g.setColour(juce::Colours::black.withAlpha(juce::jlimit(0.0f, 1.0f, 0.15f * zone.hover_level * a * pulse)));
        g.fillRoundedRectangle(box, corner);
        g.setColour(juce::Colours::black.withAlpha(a));
        g.drawRoundedRectangle(box, corner, 1.0f);
        const FFX_LinkLayout layout = FFX_link_layout(zone.bounds, z, H);
        g.setFont(layout.caption_font);
        g.drawText(FFX_PanelTexts::kLinks[z].caption, layout.caption, juce::Justification::centred, true);
        g.setFont(layout.detail_font);
        g.setColour(juce::Colours::black.withAlpha(juce::jlimit(0.0f, 1.0f, 0.75f + 0.25f * zone.hover_level)));
        g.drawFittedText(FFX_PanelTexts::kLinks[z].detail, layout.detail, juce::Justification::centred,
                         kLinkDetailLines);
    }
    // The hint stands under the first zone, clear of the maker logo, and
    // points up at it.
    const auto first = ui.about_links[0].bounds.toFloat();
    const juce::Rectangle<float> hint(first.getX() + 0.05f * H, first.getBottom() + 0.06f * H,
                                      0.3f * (float) getWidth(), 0.06f * H);
    g.setColour(juce::Colours::black.withAlpha(juce::jlimit(0.0f, 1.0f, 0.4f + 0.6f * ui.about_links[0].hover_level)));
    g.setFont(FFX_named_font("Verdana", 0.041f * H, "Italic"));
    g.drawText(FFX_PanelTexts::kLinkHint, hint, juce::Justification::centredLeft, true);
    g.drawArrow({ hint.getX() + 0.02f * H, hint.getY(), hint.getX() + 0.02f * H, first.getBottom() + 2.0f }, 1.5f,
                0.03f * H, 0.03f * H);
}

void VORN_OPENGL_FINAL_FX::paint_option_help(juce::Graphics& g)
{
    if (! (ui.option_help_level > 0.0f))
        return;
    const juce::String text = FFX_PanelTexts::option_help(ui.option_help_last);
    if (text.isEmpty())
        return;
    g.setColour(juce::Colours::white.withAlpha(ui.option_help_level));
    g.setFont(FFX_named_font("Arial", 0.04f * (float) getHeight(), "Italic"));
    g.drawFittedText(text, 0, 0, getWidth(), getHeight() / 3, juce::Justification::centred, kOptionHelpLines);
}
