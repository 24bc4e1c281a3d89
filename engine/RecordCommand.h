#pragma once

#include <cstdint>

// The numbers of the command records the engine and the editor exchange.
// 502..540 travel from the engine to the editor, 1002..1042 from the editor
// to the engine; a record's number says what its fields and owned object are.
enum RecordCommand : int32_t
{
    kFirstRecordCommand = 502,

    // Engine to editor.
    kPreviewHighlightCommand = 502,     // the shape preview to mark (int_a)
    kPreviewsClearedCommand = 503,
    kPreviewShapeCommand = 504,         // one shape of the morph stack (data: VORN_SHAPE_Store)
    kPanelSettingsCommand = 505,        // window proportion, shown panel, size lock
    kPresetListCommand = 506,           // the preset list anew, text: the current preset
    kInputLevelsCommand = 507,
    kOutputLevelsCommand = 508,
    kBytesCommand = 509,                // data: char[]
    kDisplayRecordsCommand = 510,       // data: std::vector<FFX_Element*>
    kLiveKnobValueCommand = 511,        // data: VORN_SHAPE_Store or none, extra: FFX_Trace
    kValueTextCommand = 512,
    kFirstPresetErrorCommand = 514,     // a preset that could not be loaded, 514..519
    kLastPresetErrorCommand = 519,
    kPresetNotSavedCommand = 520,
    kShowSGCommand = 521,               // data: SG, opened in the shape editor
    kSGCopyCommand = 522,               // data: SG, a fresh copy of the edited one
    kOwnerNameCommand = 523,            // text: the preset owner, after every rebuild
    kShapeCopyCommand = 525,            // data: VORN_SHAPE_Store, the edited shape
    kMorphDragStartedCommand = 526,
    kMorphShapeCommand = 527,           // data as 511, the morphed shape during a drag
    kMorphDragEndedCommand = 528,
    kShapeSelectedCommand = 530,        // the morph position of the current shape
    kEditorCreatedCommand = 531,
    kPhaseScaleCommand = 535,
    kShapesReplacedCommand = 536,
    kEditorUpdateCommand = 537,         // data: SG_EDITOR_SGC_FOR_GUI_UPDATE
    kInputCaptionCommand = 538,
    kEditorClosedCommand = 539,
    kPreferenceStateCommand = 540,      // int_a: preference index, int_b: 1 on

    // Editor to engine.
    kFirstEditorCommand = 1002,
    kOpenShapeEditorCommand = 1002,
    kResendEditedCommand = 1004,
    kSetPreferenceCommand = 1005,
    kFreshCopyCommand = 1007,
    kCloseShapeEditorCommand = 1008,
    kLoadPresetCommand = 1010,
    kSavePresetCommand = 1011,
    kInsertMorphShapeCommand = 1012,    // data: VORN_SHAPE_Store
    kRestartMorphCommand = 1013,        // data: VORN_SHAPE_Store, the only shape from now on
    kPresetNameCommand = 1014,
    kHelpPanelCommand = 1015,
    kSettingsPanelCommand = 1016,
    kMeterCommand = 1017,
    kModifiedCommand = 1018,
    kLoadModeCommand = 1019,
    kEditorHeightCommand = 1021,
    kReplaceShapeQuietlyCommand = 1022, // data: VORN_SHAPE_Store
    kReplaceShapeCommand = 1023,        // data: VORN_SHAPE_Store
    kReplaceShapeWholeEditorCommand = 1024,   // data: VORN_SHAPE_Store, the editor updated whole
    kReplaceAllShapesCommand = 1025,    // data: SG whose shapes replace the morph stack
    kAddShapeCommand = 1027,
    kCaptureCommand = 1028,             // data: VORN_SHAPE_Store
    kAppendShapeCommand = 1029,         // data: VORN_SHAPE_Store
    kRemoveShapeCommand = 1030,
    kReorderShapesCommand = 1031,       // data: char[] of int_a int32_t, the new order
    kSelectShapeCommand = 1032,
    kMorphModeCommand = 1033,
    kPencilModeCommand = 1034,
    kGridXCommand = 1035,
    kGridYCommand = 1036,
    kGridLinkCommand = 1037,
    kGridSnapCommand = 1038,
    kInputValueCommand = 1039,
    kInputConnectionCommand = 1040,
    kInputReleasedCommand = 1041,
    kShapeSpeedCommand = 1042,
    kLastRecordCommand = 1042
};
