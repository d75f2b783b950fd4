// The main menu, the notation menu of the value fields, and the menu's own commands.
#include "app/gui/description_program.h"
#include "app/gui/main_window.h"
#include "config/core/lang.h"
#include "config/core/settings.h"
#include "sheet/core/evaluate.h"
#include "sheet/core/menu_commands.h"
#include "sheet/core/sheet.h"
#include "sheet/core/undo.h"
#include "windows/core/tape.h"
#include "windows/ui/tape_print.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace {

// The notation markers, in the order of the menu.
const char* const kNotationMarkers[] = {"<#01>", "<#7>",    "<#8>",   "<#10>",  "<#16>",
                                        "<#E>",  "<#grad>", "<#rad>", "<#date>"};

QMenu* FindMenu(QMenuBar* bar, const char* name) {
    return bar->findChild<QMenu*>(name);
}

// Underlines a letter of every caption (Alt with it chooses the item): the first letter that no caption
// before it in the same menu has taken. An "&" of the text itself stays a plain "&".
void GiveMnemonics(const QList<QAction*>& actions) {
    QString taken;
    for (QAction* action : actions) {
        if (action->isSeparator()) continue;
        QString caption = action->text();
        caption.replace('&', QStringLiteral("&&"));
        for (int i = 0; i < caption.size(); ++i) {
            const QChar c = caption.at(i);
            if (c == '&') {
                ++i; // an escaped "&&"
                continue;
            }
            if (!c.isLetter() || taken.contains(c.toLower())) continue;
            taken += c.toLower();
            caption.insert(i, '&');
            break;
        }
        action->setText(caption);
    }
}

} // namespace

void TForm1::BuildNotationMenu() {
    NotationMenu = new QMenu(this);
    NotationMenu->setObjectName("NotationMenu");
    for (const char* marker : kNotationMarkers) {
        QAction* item = NotationMenu->addAction(QString::fromLatin1(marker));
        item->setObjectName(QString("NotationItem") + marker);
        connect(item, &QAction::triggered, this, [this, item] { ApplyNotationCode(item->text()); });
    }
}

void TForm1::ApplyNotationCode(const QString& caption) {
    // The right-click left the current line as it was: the code goes to the line current before.
    zorvik::ApplyCode(session_, zorvik::CutCode(caption.toStdString()));
    RefreshView();
    FocusLine(session_.sheet.CurLineIndex);
}

void TForm1::BuildMainMenu() {
    QMenu* oper = FindMenu(menuBar(), "mnu_oper");
    QMenu* help = FindMenu(menuBar(), "mnu_help");

    auto add = [this](QMenu* menu, const char* key, auto handler) {
        QAction* item = menu->addAction(Text(key));
        item->setObjectName(key);
        connect(item, &QAction::triggered, this, handler);
        return item;
    };

    // The standard shortcuts stand beside the sheet's own keys (F4-F6, Ctrl+Insert, Ctrl+Right, Ctrl with
    // 0, 1, 6, 7, 8, U, H), none of which they take. Ctrl+Z and Ctrl+Y reach a value field's key handling
    // first, which undoes and redoes the same way.
    add(oper, "open_sub", [this] {
        OpenCalculationCommand();
    })->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    add(oper, "write_sub", [this] {
        SaveCalculationCommand(false);
    })->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    add(oper, "write_as_sub", [this] {
        SaveCalculationCommand(true);
    })->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    add(oper, "new_sub", [this] { NewCalculation(); })->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    oper->addSeparator();
    add(oper, "undo_sub", [this] { UndoCommand(); })->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    add(oper, "redo_sub", [this] {
        RedoCommand();
    })->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    oper->addSeparator();
    add(oper, "print_sub", [this] { PrintTapeWithDialog(session_, this); });
    add(oper, "expdf_sub", [this] { ExportTapePdf(session_, QDate::currentDate()); });
    add(oper, "excsv_sub", [this] { zorvik::ExportCsv(session_); });
    oper->addSeparator();
    add(oper, "set_sub", [this] { OpenWindow(zorvik::WindowId::Settings); });
    oper->addSeparator();
    add(oper, "close_sub", [this] { close(); })->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));

    add(help, "ref_sub", [this] {
        OpenWindow(zorvik::WindowId::Reference);
    })->setShortcut(QKeySequence(Qt::Key_F1));
    add(help, "pdf_sub", [this] { OpenDescription(); });
    add(help, "prog_sub", [this] { OpenWindow(zorvik::WindowId::About); });

    GiveMnemonics(menuBar()->actions());
    for (QMenu* menu : {oper, help})
        GiveMnemonics(menu->actions());
}

void TForm1::UndoCommand() {
    PullField(session_.sheet.CurLineIndex);
    zorvik::UndoChange(session_);
    RefreshView();
    FocusLine(session_.sheet.CurLineIndex);
}

void TForm1::RedoCommand() {
    PullField(session_.sheet.CurLineIndex);
    zorvik::RedoChange(session_);
    RefreshView();
    FocusLine(session_.sheet.CurLineIndex);
}

void TForm1::NewCalculation() {
    zorvik::NewCalculation(session_);
    RefreshView();
    FocusLine(session_.sheet.CurLineIndex);
}

void TForm1::OpenDescription() {
    const zorvik::TSettings& settings = session_.settings;
    if (settings.path_pdf.empty()) {
        // No reader program named: the user manual, in English when a language file replaces the
        // Russian texts; nothing when the manual is not there.
        OpenManual(ManualFile(programFolder_, zorvik::LanguageFileNamed(settings.name_lang)));
        return;
    }
    const DescriptionRun run = RunDescriptionProgram(QString::fromStdString(settings.path_pdf),
                                                     QString::fromStdString(settings.name_pdf), this);
    if (!run.started)
        session_.host.ShowMessage(DescriptionStartError(run.errorNumber, session_.texts).toStdString());
}
