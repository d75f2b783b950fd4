// Everything one run of the program works on, bundled by reference: the settings, the replaceable texts,
// the sheet and the host (the way out to the user). The program and the headless driver create one;
// tests make fresh ones. Every engine function, line command and window logic takes a Session. The undo
// history is optional: a session without one records no steps.
#pragma once

namespace zorvik {

struct TSettings;
class LangTexts;
class Sheet;
class Host;
class UndoHistory;

struct Session {
    TSettings& settings;
    LangTexts& texts;
    Sheet& sheet;
    Host& host;
    UndoHistory* undo = nullptr;
};

} // namespace zorvik
