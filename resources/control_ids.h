/*
 * Holds the numbers the editor's windows use to name their menu commands and controls. Each number
 * is a compile-time constant, grouped as menu commands, per-page control sets, monster-page extras
 * and dialog controls. The three SharedControls values give each page the same set of roles under
 * different numbers, so page code can be written once and handed the set for its page. A number is
 * unique only within one window: exitButton is 1036 on all three pages and importSizeLabel is 1036
 * too, so a lookup by number must start from the right page or dialog.
 */
#pragma once

// The identifiers of the editor's menu commands and controls. Every widget that has
// one carries it as its object name, so tests and tools find controls by number.
namespace ids {

// Menu commands.
constexpr int fileOpen = 40004;
constexpr int fileSave = 40001;
constexpr int fileExit = 40002;
constexpr int fileCreatePatch = 40030;
constexpr int fileSaveAs = 40032;
constexpr int fileExportAll = 40037;
constexpr int fileImportAll = 40038;
constexpr int fileExpandRom = 40050;
constexpr int fileRomInformation = 40051;
// recentFirst is the number right after recentSeparator.
constexpr int recentSeparator = 23456;
constexpr int recentFirst = 23457;
constexpr int imageImport = 40014;
constexpr int imageImportFrame = 40031;
constexpr int imageExportAnimation = 40033;
constexpr int viewGallery = 40036;
constexpr int imageExport = 40015;
constexpr int imageClear = 40016;
constexpr int imageFlipHorizontal = 40017;
constexpr int imageFlipVertical = 40018;
constexpr int imageImportPalette = 40024;
constexpr int imageExportPalette = 40025;
constexpr int imageEditExternally = 40034;
constexpr int imageStopExternalEditing = 40035;
constexpr int optionsGrid = 40006;
constexpr int optionsBackground = 40007;
constexpr int optionsExternalProgram = 40008;
constexpr int editUndo = 40020;
constexpr int editRedo = 40021;
constexpr int editCopyPicture = 40022;
constexpr int editPastePicture = 40023;
constexpr int helpAbout = 40040;
constexpr int helpKeyboardShortcuts = 40041;
constexpr int viewZoomIn = 40060;
constexpr int viewZoomOut = 40061;
constexpr int viewFit = 40062;
constexpr int viewActualSize = 40063;
constexpr int viewToggleGrid = 40064;
constexpr int viewThemeSystem = 40065;
constexpr int viewThemeLight = 40066;
constexpr int viewThemeDark = 40067;
constexpr int toolBrush = 40070;
constexpr int toolEraser = 40071;
constexpr int toolPicker = 40072;

// The controls each page shares, by page.
struct SharedControls {
    int entryList;
    int preview;
    int paletteList;
    int strip;
    // channelLabels, channelValues and sliders hold three entries each, and the same index refers
    // to the same channel in all three.
    int channelLabels[3];
    int channelValues[3];
    int sliders[3];
    int transparent;
    int view;
    int horizontalScroll;
    int verticalScroll;
    int magnificationLabel;
    int magnificationSpin;
    // The order is always brush, eraser, picker, whatever the numbers are: the character page
    // lists 1135, 1134, 1133 in that order.
    int toolButtons[3]; // brush, eraser, picker
    int importButton;
    int copyButton;
    int clearButton;
    int exitButton;
};

// These are filled by position, so reordering or inserting a field in SharedControls would
// silently give every page's numbers to other roles.
constexpr SharedControls monsterPage{1006, 1008, 1009, 1013, {1049, 1052, 1055}, {1050, 1053, 1056},
                                     {1051, 1054, 1057}, 1070, 1020, 1072, 1071, 1073, 1074,
                                     {1023, 1024, 1027}, 1034, 1033, 1037, 1036};
constexpr SharedControls portraitPage{1039, 1081, 1061, 1048, {1014, 1015, 1016}, {1017, 1018, 1019},
                                      {1026, 1029, 1031}, 1082, 1040, 1077, 1078, 1079, 1080,
                                      {1041, 1042, 1043}, 1045, 1046, 1047, 1036};
constexpr SharedControls characterPage{1113, 1114, 1115, 1116, {1117, 1118, 1119}, {1121, 1122, 1123},
                                       {1124, 1125, 1126}, 1120, 1136, 1129, 1130, 1131, 1132,
                                       {1135, 1134, 1133}, 1127, 1049, 1047, 1036};

// Monster page only.
constexpr int monsterImageList = 1007;
constexpr int monsterSizeList = 1010;
constexpr int monsterDepthList = 1011;
constexpr int monsterMoldLabel = 1012;
constexpr int monsterFreeSpaceLabel = 1066;
constexpr int monsterFreeSpaceBad = 1067;
constexpr int monsterFreeSpaceGood = 1068;
constexpr int monsterNewImage = 1035;

// Dialogs.
constexpr int copyList = 1063;
constexpr int copyButton = 1064;
constexpr int copyCancel = 1065;
constexpr int copyFilter = 1160;
constexpr int animationList = 1161;
constexpr int animationView = 1162;
constexpr int animationPlay = 1163;
constexpr int animationSpeed = 1164;
constexpr int galleryFilter = 1165;
constexpr int galleryList = 1166;
constexpr int importPreview = 1038;
constexpr int importSizeLabel = 1036;
constexpr int importColourLabel = 1037;
constexpr int importKeepOrder = 1151;
constexpr int importColours = 1152;
constexpr int importDither = 1153;
constexpr int importFigures = 1154;
constexpr int importBattleSafe = 1167;
constexpr int progressText = 1100;
constexpr int optionOk = 1141;
constexpr int optionCancel = 1142;
// Index i is the number of the i-th radio button in OptionDialog, and the button group uses the
// same i as its id.
constexpr int optionChoices[3] = {1138, 1139, 1140};
constexpr int exportOk = 1149;
constexpr int exportCancel = 1150;
constexpr int exportPath = 1145;
constexpr int exportBrowse = 1146;
constexpr int exportType = 1148;
constexpr int gridOk = 1105;
constexpr int gridCancel = 1106;
constexpr int gridKinds[3] = {1101, 1102, 1103};
constexpr int gridMinimumLabel = 1108;
constexpr int gridSpin = 1104;
constexpr int pickerOk = 1086;
constexpr int pickerCancel = 1088;
// BackdropPickerDialog names box k pickerFirstBox + k for k from 0 to 7, which gives 1090 to 1097.
// pickerScroll at 1099 lies outside that range.
constexpr int pickerFirstBox = 1090;
constexpr int pickerScroll = 1099;

} // namespace ids
