// The identifiers of quillon's language texts, as the string tables of the program and of the
// language modules number them (res/strings.rc holds the built-in wording).
#pragma once

namespace quillon {

enum class TextId : unsigned {
    BaseFont = 100,    // the font description every window font starts from
    WindowFont = 101,  // the font of the main window, the destination dialog and the about box

    AboutVersionLabel = 102,
    AboutAuthorLabel = 103,
    AboutCopyright = 104,
    AboutAuthorName = 105,
    AboutCaption = 106,

    OpenButton = 107,
    OpenItem = 108,
    CloseButton = 109,
    CloseItem = 110,
    SelectAllButton = 111, // also the log menu's select-all item, which has no access key
    SelectAllItem = 112,
    InvertButton = 113,
    InvertItem = 114,
    ExtractButton = 115,
    ExtractToItem = 116,
    OnTopButton = 117,
    OnTopItem = 118,
    LogButton = 119,
    LogItem = 120,
    HelpButton = 121, // also the caption of the usage text's box
    HelpItem = 122,
    AboutButton = 123,
    AboutItem = 124,
    ExitButton = 125,
    ExitItem = 126,
    ShellMenuItem = 127,
    CopyItem = 128,
    ClearLogItem = 129,
    SaveLogItem = 130,
    ClearHistoryItem = 131,

    ColumnFileName = 132,
    ColumnSize = 133,
    ColumnType = 134,
    ColumnTime = 135,
    ColumnPath = 136,

    UnknownType = 137,
    Error = 138,           // the error box's caption; also a failure marker of the output
    WrongPassword = 139,   // output marker that ends the reading
    Reading = 140,         // status while listing
    ReadingFragment = 141, // listing line that is dropped
    Extracting = 142,      // status while extracting
    Ready = 143,           // status after a run
    SetupScript = 144,     // cancels the failure marker Error
    SelectedItems = 145,   // the selection count's label
    ExtraParameters = 146, // the label of the parameter box
    LogFileFilter = 147,
    OpenDialogTitle = 148,
    OpenDialogFilter = 149,
    UnpackerMissing = 150,
    VersionDetected = 151, // the version line of a -k command
    PipeFailed = 152,
    Command = 153,         // in front of the command line in the log
    ProcessFailed = 154,
    Usage = 155,           // output marker: a usage text in place of a listing
    Damaged = 156,         // failure marker
    Failed = 157,          // failure marker
    DestinationLabel = 158,
    OpenDestinationBox = 159,
    ShowButton = 160,
    OkButton = 161,
    CancelButton = 162,
    InvalidDestination = 163,
    WrongPassword2 = 164, // a second wording of WrongPassword
    MissingFile = 165,    // failure marker: a file the unpacker needs is missing

    TranslatorLabel = 200,
    TranslatorName = 201,
};

// The captions of the five list columns, in column order.
inline constexpr TextId kColumnTexts[5] = {TextId::ColumnFileName, TextId::ColumnSize, TextId::ColumnType,
                                           TextId::ColumnTime, TextId::ColumnPath};

}
