#pragma once

// The numbers the side panel's two source files share: the messages it
// takes and posts (its records for the engine are RecordCommand's).
namespace side_panel_messages
{
// Messages of the panel (from its children, the window and itself).
enum Message
{
    kClose = 5000,
    kSwitchEditor = 5001,
    kPointEditor = 5006,
    kLinePencil = 5007,
    kStepPencil = 5008,
    kPlusPencil = 5009,
    kSelectMode = 5010,
    kSnapOn = 5012,
    kSnapOff = 5013,
    kGridXDown = 5014,
    kGridXUp = 5015,
    kGridYDown = 5016,
    kGridYUp = 5017,
    kLinkOn = 5018,
    kLinkOff = 5019,
    kGridChanged = 5022,
    kOperationEntered = 5023,
    kClipboardEntered = 5024,
    kButtonLeft = 5025,
    kButtonHovered = 5026,
    kTabEntered = 5027,
    kAddEntered = 5028,
    kStripEntered = 5029,
    kCloseEntered = 5030,
    kSmooth = 5031,
    kChopGrid = 5040,
    kLoadMorphShape = 5041,
    kRandomReorder = 5045,
    kRollRight = 5050,
    kCapture = 5051,
    kOperationHovered = 5052,
    kSaveMorphShape = 5054,
    kChopAllShapes = 5055,
    kMorphOff = 5056,
    kMorphOn = 5057,
    kMorphLinear = 5058,
    kShapeAdded = 5094,
    kMorphTabValue = 5125,
    kMorphTabConnection = 5144,
    kMorphTabReleased = 5163,
    kAddPressed = 5178,
    kPreviewClose = 5181,
    kStripReordered = 5187,
    kStripPressed = 5188,
    kStripRightPressed = 5189,
    kStripDoubleClicked = 5190,
    kRateEdited = 5196,
};
}   // namespace side_panel_messages
