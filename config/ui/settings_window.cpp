/*
 * Shows the settings in a window of two pages and writes them to the settings file. The
 * constructor copies colours and digit groups into working arrays (slots_, separators_,
 * groupSizes_), while the controls hold most other values. Save gathers both through
 * SettingsFromControls into a copy of settings_, so settings_ itself keeps its old values. Font
 * choices instead go straight into settings_ and are announced through the fontsChanged_ handler.
 * Edits call MarkChanged, and closeEvent asks about saving while changed_ is set.
 */
#include "config/ui/settings_window.h"

#include "config/core/host.h"
#include "config/core/lang.h"
#include "config/core/settings.h"
#include "config/core/text_file.h"
#include "engine/utf8.h"
#include "ui/common/button_cus.h"
#include "ui/common/colours.h"
#include "ui/common/fonts.h"
#include "ui/common/language_setup.h"
#include "ui/common/panel_but.h"
#include "ui/common/picture_set.h"
#include "ui/common/placement.h"
#include "ui/common/settings_location.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QColorDialog>
#include <QComboBox>
#include <QDir>
#include <QFontDialog>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QTabWidget>

// The open settings window, or null. The constructor sets it and the destructor clears it, which
// lets OpenSettingsWindow keep to a single window.
TForm5* Form5 = nullptr;

namespace {

// The default font chooser. getFont returns a font even when the dialog is cancelled, so only `ok`
// tells a choice from a cancel; an empty result means cancelled.
std::optional<QFont> FontDialog(const std::optional<QFont>& initial, QWidget* parent) {
    bool ok = false;
    const QFont font =
        initial ? QFontDialog::getFont(&ok, *initial, parent) : QFontDialog::getFont(&ok, parent);
    return ok ? std::optional<QFont>(font) : std::nullopt;
}

std::optional<QColor> ColourDialog(const QColor& initial, QWidget* parent) {
    const QColor colour = QColorDialog::getColor(initial, parent);
    // A cancelled colour dialog returns an invalid colour, which becomes the empty result here.
    return colour.isValid() ? std::optional<QColor>(colour) : std::nullopt;
}

QString Q(const std::string& text) {
    return QString::fromStdString(text);
}
QString Q(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<int>(text.size()));
}

// The "no grouping" entry of the separator list as the language texts show it; it stays "Х" in the
// settings.
QString SeparatorText(const zorvik::LangTexts& texts, std::string_view separator) {
    return separator == zorvik::kNoGroupSeparator ? Q(texts.Get("set_nosep")) : Q(separator);
}

// Turns a font from the dialog into the form the settings file stores. The file's character set
// and text colour are not taken from the dialog: they carry over from the column's previous font,
// or start as the Russian set and black.
zorvik::FontSpec SpecFromFont(const QFont& font, const std::optional<zorvik::FontSpec>& previous) {
    zorvik::FontSpec spec;
    spec.name = font.family().toStdString();
    spec.charset = previous ? previous->charset : zorvik::kRussianCharset;
    spec.colour = previous ? previous->colour : 0;
    // pointSize() is -1 for a font whose size was set in pixels; 9 points then stand in.
    spec.size = font.pointSize() > 0 ? font.pointSize() : 9;
    // Points to pixels at 96 per inch, negative as the toolkit counts character height. The
    // division drops the fraction after half a divisor was added: 10 points give -(960 + 36) / 72
    // = -13, and 9 points give -900 / 72 = -12.
    spec.height = -(spec.size * 96 + 36) / 72;
    spec.style = (font.bold() ? zorvik::kFontBold : 0) | (font.italic() ? zorvik::kFontItalic : 0) |
                 (font.underline() ? zorvik::kFontUnderline : 0) |
                 (font.strikeOut() ? zorvik::kFontStrikeOut : 0);
    return spec;
}

constexpr int kFieldLeft = 150;
constexpr int kPathLeft = 140;

} // namespace

// An empty chooser puts the standard dialog back, so ChooseFont can call fontChooser_ without
// testing it.
void TForm5::SetFontChooser(FontChooser chooser) {
    fontChooser_ = chooser ? std::move(chooser) : FontChooser(FontDialog);
}
void TForm5::SetColourChooser(ColourChooser chooser) {
    colourChooser_ = chooser ? std::move(chooser) : ColourChooser(ColourDialog);
}

TForm5::TForm5(QWidget* owner, zorvik::TSettings& settings, zorvik::LangTexts& texts, zorvik::Host& host,
               const QString& programFolder, PictureSet& pictures, ButtonDispatcher& buttons)
    : QWidget(owner, Qt::Window | Qt::MSWindowsFixedSizeDialogHint), settings_(settings), texts_(texts),
      host_(host), folder_(programFolder), pictures_(pictures), buttons_(buttons), fontChooser_(FontDialog),
      colourChooser_(ColourDialog) {
    Form5 = this;
    // Closing the window destroys it, so each opening builds a new one from the values settings_
    // holds then.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(Text("tform5_cap"));
    setWindowIcon(QIcon(pictures_.Load("im\\main.ico")));
    setFont(UiFont(8));
    const zorvik::SettingsRect rect = zorvik::SettingsWindowRect(owner ? owner->frameGeometry().left() : 0,
                                                                 owner ? owner->frameGeometry().top() : 0);
    move(rect.left, rect.top);
    setFixedSize(rect.width, rect.height);
    KeepInsideWorkArea(this);

    // Working copies per notation. Group sizes are kept as text because the list entries and the
    // label are texts; SettingsFromControls turns them back into numbers.
    for (int i = 0; i < 5; ++i) {
        separators_[i] = settings_.razdel[i];
        groupSizes_[i] = std::to_string(settings_.triad[i]);
    }
    // The order is that of the column list: position 2 is the marked operation colour, position 4
    // the marked input colour. ShowColumn and SettingsFromControls rely on the same order, so all
    // three must change together.
    slots_ = {settings_.color_norm_num, settings_.color_norm_func, settings_.color_sel_func,
              settings_.color_norm_vvod, settings_.color_sel_vvod};

    // Pages takes its size from the window and AddPage takes the background's size from Pages, so
    // the fixed size, the tab widget and the pages have to be set up in this order.
    Pages = new QTabWidget(this);
    Pages->setGeometry(1, 1, width() - 2, height() - 2);
    BuildGeneralPage(AddPage("set_all"));
    BuildDecorPage(AddPage("set_decor"));
    building_ = false;
    // Cleared last, so that nothing done while the pages were built makes an untouched window ask
    // about saving.
    changed_ = false;
}

// The commands in the dispatcher capture this window, so they are removed before it goes. The
// child buttons are still found here, as the QWidget destructor deletes them only after this body
// has run.
TForm5::~TForm5() {
    for (ButG* button : findChildren<ButG*>())
        buttons_.RemoveCommand(button);
    // Cleared only when it still points here, so that another window's entry is not lost.
    if (Form5 == this) Form5 = nullptr;
}

QString TForm5::Text(const char* key) const {
    return Q(texts_.Get(key));
}

QWidget* TForm5::AddPage(const char* captionKey) {
    auto* page = new QWidget;
    // The page is created without a parent; addTab takes it over, and it is then deleted together
    // with the tab widget.
    Pages->addTab(page, Text(captionKey));
    auto* background = new QLabel(page);
    background->setPixmap(pictures_.Load("im\\bgr_set.png"));
    SetTextOnPictureColour(page);
    background->setScaledContents(true);
    background->setGeometry(0, 0, Pages->width(), Pages->height());
    // Puts the picture at the bottom of the stacking order, so the controls of the page are drawn
    // above it.
    background->lower();
    return page;
}

// Adds a bold caption with a line under it and returns the top of the first row below: a heading
// at 4 gives 26. The page builders carry this value on as their running position.
int TForm5::AddHeading(QWidget* page, const char* key, int top) {
    QLabel* heading = AddLabel(page, Text(key), 5, top, 370);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    auto* line = new QFrame(page);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setGeometry(5, top + 15, 380, 4);
    return top + 22;
}

QLabel* TForm5::AddLabel(QWidget* page, const QString& text, int left, int top, int width) {
    auto* label = new QLabel(text, page);
    label->setGeometry(left, top, width, 18);
    return label;
}

QLineEdit* TForm5::AddField(QWidget* page, int left, int top, int width, int maxLength, const char* hintKey,
                            const std::string& text) {
    auto* field = new QLineEdit(page);
    field->setGeometry(left, top, width, 20);
    field->setMaxLength(maxLength);
    field->setText(Q(text));
    if (hintKey) field->setToolTip(Text(hintKey));
    // textEdited is raised by the user's input and not by setText, so filling a field from code
    // does not count as a change.
    connect(field, &QLineEdit::textEdited, this, [this] { MarkChanged(); });
    return field;
}

QCheckBox* TForm5::AddCheck(QWidget* page, const char* key, int top, bool checked) {
    auto* check = new QCheckBox(Text(key), page);
    check->setGeometry(10, top, 370, 18);
    check->setChecked(checked);
    // clicked is not raised by setChecked, so only the user's clicks count as a change.
    connect(check, &QCheckBox::clicked, this, [this] { MarkChanged(); });
    return check;
}

// Creates a picture button whose action is kept by the dispatcher under the button itself, not
// connected to a signal. The picture name is completed here: "reset" loads "im\reset.png". The
// destructor takes the action out again.
ButG* TForm5::AddButton(QWidget* page, int left, int top, int width, int height, const char* picture,
                        const char* hintKey, std::function<void()> action) {
    auto* button = new ButG(page);
    SetupPictureButton(button, page, left, top, width, height, QString("im\\%1.png").arg(picture), pictures_,
                       &buttons_);
    if (hintKey) button->setToolTip(Text(hintKey));
    buttons_.SetCommand(button, std::move(action));
    return button;
}

// Lays the page out from top to bottom: `top` is the position of the current row and each row adds
// its own height, so a row inserted in the middle moves those below it. The save button has a
// fixed place and does not move along.
void TForm5::BuildGeneralPage(QWidget* page) {
    int top = AddHeading(page, "set_lb1", 4);
    AddLabel(page, Text("set_lb_edit"), 10, top + 2, 140);
    NumEditField =
        AddField(page, kFieldLeft, top, 40, 3, "field_num_hint", std::to_string(settings_.num_edit));
    top += 24;
    AddLabel(page, Text("set_lb_view"), 10, top + 2, 140);
    ViewChoice = new QComboBox(page);
    ViewChoice->setGeometry(kFieldLeft, top, 60, 20);
    for (const std::string& entry : zorvik::VisibleLinesEntries())
        ViewChoice->addItem(Q(entry));
    // Starts with nothing selected, whatever num_view holds. SettingsFromControls reads the list
    // only when an entry is selected, so an untouched list keeps the stored number.
    ViewChoice->setCurrentIndex(-1);
    connect(ViewChoice, &QComboBox::activated, this, [this] { MarkChanged(); });
    top += 26;

    ControlLenCheck = AddCheck(page, "set_control_len_check", top, settings_.control_len);
    // A second handler on the same signal: AddCheck has already connected the one that marks the
    // change.
    connect(ControlLenCheck, &QCheckBox::clicked, this, [this] { ApplyLimitEnabling(); });
    top += 22;
    AddLabel(page, Text("set_lb_maxlen"), 30, top + 2, 60);
    MaxLenField = AddField(page, 90, top, 30, 2, "field_all_hint", std::to_string(settings_.maxlen));
    AddLabel(page, Text("set_lb_point"), 140, top + 2, 90);
    PointField = AddField(page, 230, top, 40, 15, "field_point_hint", std::to_string(settings_.numb_point));
    // The validator lets through digits and the empty text, also when text is pasted. The event
    // filter sees each key before the field does and applies the limits that depend on the other
    // field.
    for (QLineEdit* field : {MaxLenField, PointField}) {
        field->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), field));
        field->installEventFilter(this);
    }
    top += 24;
    LenWidthCheck = AddCheck(page, "set_len_width_check", top, settings_.len_width);
    connect(LenWidthCheck, &QCheckBox::clicked, this, [this] { ApplyLimitEnabling(); });
    // Reads both check boxes and sets both fields, so it can run only once all four exist.
    ApplyLimitEnabling();
    top += 24;

    top = AddHeading(page, "set_lb3", top);
    TabSheetCheck = AddCheck(page, "set_func_tabsheet", top, settings_.func_tabsheet);
    top += 20;
    DateCheck = AddCheck(page, "set_date", top, settings_.date_check);
    DateCheck->setToolTip(Text("set_date_hint"));
    top += 20;
    FuncRadCheck = AddCheck(page, "set_func_rad", top, settings_.func_rad);
    top += 20;
    ZaprosCheck = AddCheck(page, "set_zapros_check", top, settings_.yes_zapros);
    top += 22;
    AddLabel(page, Text("set_lb_proc"), 10, top + 2, 140);
    ProcField =
        AddField(page, kFieldLeft, top, 40, 3, "field_proc_hint", std::to_string(settings_.numb_proc));
    top += 24;
    AddLabel(page, Text("set_lb_data"), 10, top + 2, 130);
    DataPathField = AddField(page, kPathLeft, top, 240, 160, "edit_data_hint", settings_.path_data);
    top += 24;
    AddLabel(page, Text("set_lb_pdf"), 10, top + 2, 130);
    PdfPathField = AddField(page, kPathLeft, top, 215, 170, "edit_pdf_hint", settings_.path_pdf);
    PdfBrowseButton =
        AddButton(page, kPathLeft + 220, top, 20, 20, "butt", nullptr, [this] { BrowsePdfProgram(); });
    top += 24;
    AddLabel(page, Text("set_lb_name_pdf"), 10, top + 2, 130);
    PdfNameField = AddField(page, kPathLeft, top, 240, 170, "edit_name_pdf_hint", settings_.name_pdf);
    top += 24;
    // The longest caption of the page: the list starts a little further right, ending where it did.
    AddLabel(page, Text("set_lb_lang"), 10, top + 2, 136);
    LanguageChoice = new QComboBox(page);
    LanguageChoice->setGeometry(kPathLeft + 6, top, 174, 20);
    LanguageChoice->setToolTip(Text("edit_lang_hint"));
    // The files of the user's language folder first, then those beside the program.
    std::vector<std::string> folders;
    for (const QString& folder : LanguageFolders(folder_))
        folders.push_back(folder.toStdString());
    const auto choice = zorvik::BuildLanguageChoice(zorvik::ListLanguageFiles(folders), settings_.name_lang);
    for (const std::string& entry : choice.entries)
        LanguageChoice->addItem(Q(entry));
    // The list, the selected entry and the language name come from one result and belong together.
    // The name is put into settings_ right away, without waiting for Save.
    LanguageChoice->setCurrentIndex(choice.selected);
    nameLang_ = choice.nameLang;
    settings_.name_lang = choice.nameLang;
    connect(LanguageChoice, &QComboBox::activated, this, [this] { MarkChanged(); });

    // Each page has its own save button, but either one saves the controls of both pages.
    SaveButtons[0] = AddButton(page, 5, 372, 30, 20, "save_set", nullptr, [this] { Save(); });
}

// Builds the page with two selectors: ColumnChoice decides which column the font and colour
// buttons act on, and NotationChoice decides which notation the group size and separator lists act
// on. Both start with nothing selected, and the handlers then do nothing.
void TForm5::BuildDecorPage(QWidget* page) {
    int top = AddHeading(page, "set_lb4", 4);
    AddLabel(page, Text("set_lb_font_num"), 10, top + 4, 90);
    ColumnChoice = new QComboBox(page);
    ColumnChoice->setGeometry(100, top + 2, 150, 20);
    ColumnChoice->setToolTip(Text("box_colum_hint"));
    for (const auto& column : zorvik::SheetColumns())
        ColumnChoice->addItem(Q(texts_.Get(column.textKey)));
    // Adding the first entry selects it, so the selection is cleared again. The signal is
    // connected only afterwards, because ShowColumn writes to FontLabel and ColourLabel, which are
    // created further down.
    ColumnChoice->setCurrentIndex(-1);
    connect(ColumnChoice, &QComboBox::currentIndexChanged, this, [this] { ShowColumn(); });
    top += 30;

    FontButton = AddButton(page, 10, top, 30, 20, "font", "fontBut_hint", [this] { ChooseFont(); });
    FontResetButton = AddButton(page, 45, top, 15, 20, "reset", "resBut_font_hint", [this] { ResetFont(); });
    FontLabel = AddLabel(page, Text("set_lb_def"), 70, top + 1, 300);
    top += 26;
    ColourButton = AddButton(page, 10, top, 30, 20, "color", "colBut_hint", [this] { ChooseColour(); });
    ColourResetButton =
        AddButton(page, 45, top, 15, 20, "reset", "resBut_col_hint", [this] { ResetColour(); });
    ColourLabel = AddLabel(page, Text("set_lb_def"), 70, top + 1, 120);
    ColourLabel->setAutoFillBackground(false);
    top += 30;

    top = AddHeading(page, "set_lb5", top);
    ScaleCheck = AddCheck(page, "set_lb_h", top, settings_.yes_mash);
    top += 22;
    AddLabel(page, Text("set_lb_track"), 10, top + 2, 210);
    ScaleField = new QSpinBox(page);
    ScaleField->setGeometry(220, top, 60, 20);
    // The range has to be set before the value: a spin box starts with 0 to 99 and would turn a
    // stored -20 into 0.
    ScaleField->setRange(zorvik::kMinScale, zorvik::kMaxScale);
    ScaleField->setSingleStep(1);
    ScaleField->setValue(settings_.edit_up);
    ScaleField->setEnabled(settings_.yes_mash);
    // Flipping the state keeps the field in step with the check box, since both start from
    // yes_mash and each click changes both.
    connect(ScaleCheck, &QCheckBox::clicked, this,
            [this] { ScaleField->setEnabled(!ScaleField->isEnabled()); });
    // valueChanged is raised by setValue as well, so it is connected after the stored value has
    // been filled in.
    connect(ScaleField, &QSpinBox::valueChanged, this, [this] { MarkChanged(); });
    top += 30;

    top = AddHeading(page, "set_lb2", top);
    AddLabel(page, Text("set_lb_schi"), 10, top + 4, 140);
    NotationChoice = new QComboBox(page);
    NotationChoice->setGeometry(kFieldLeft, top + 2, 70, 20);
    static const char* const kNotationHints[] = {"box01_hint", "box7_hint", "box8_hint", "box10_hint",
                                                 "box16_hint"};
    // Entries and hints are matched by position. The same index later picks the element of
    // separators_ and groupSizes_, so the list order has to be that of razdel and triad.
    for (int i = 0; i < 5; ++i) {
        NotationChoice->addItem(Q(zorvik::NotationEntries()[i]));
        NotationChoice->setItemData(i, Text(kNotationHints[i]), Qt::ToolTipRole);
    }
    NotationChoice->setCurrentIndex(-1);
    connect(NotationChoice, &QComboBox::currentIndexChanged, this, [this] { NotationChosen(); });
    top += 26;

    AddLabel(page, Text("set_lb1_num"), 10, top + 4, 140);
    GroupSizeChoice = new QComboBox(page);
    GroupSizeChoice->setGeometry(kFieldLeft, top + 2, 50, 20);
    GroupSizeChoice->setToolTip(Text("box_num_hint"));
    for (const std::string& entry : zorvik::GroupSizeEntries())
        GroupSizeChoice->addItem(Q(entry));
    GroupSizeChoice->setCurrentIndex(-1);
    // Without a notation there is nowhere to store a size; NotationChosen enables the list.
    GroupSizeChoice->setEnabled(false);
    GroupSizeLabel = AddLabel(page, QString(), 215, top, 60);
    QFont sizeFont = GroupSizeLabel->font();
    sizeFont.setBold(true);
    sizeFont.setPointSize(10);
    GroupSizeLabel->setFont(sizeFont);
    GroupSizeLabel->setFixedHeight(22);
    // activated is raised by the user's choice only, even when the same entry is picked again. The
    // size is stored for the notation selected at that moment and reaches the settings through
    // Save.
    connect(GroupSizeChoice, &QComboBox::activated, this, [this](int index) {
        const int notation = NotationChoice->currentIndex();
        if (notation < 0 || index < 0) return;
        groupSizes_[notation] = GroupSizeChoice->itemText(index).toStdString();
        GroupSizeLabel->setText(Q(groupSizes_[notation]));
        MarkChanged();
    });
    top += 26;

    AddLabel(page, Text("set_lb1_char"), 10, top + 4, 140);
    SeparatorChoice = new QComboBox(page);
    SeparatorChoice->setGeometry(kFieldLeft, top + 2, 50, 20);
    SeparatorChoice->setToolTip(Text("box_char_hint"));
    for (std::string_view entry : zorvik::SeparatorEntries())
        SeparatorChoice->addItem(SeparatorText(texts_, entry));
    SeparatorChoice->setCurrentIndex(-1);
    SeparatorChoice->setEnabled(false);
    SeparatorLabel = AddLabel(page, QString(), 215, top, 60);
    QFont separatorFont = SeparatorLabel->font();
    separatorFont.setBold(true);
    separatorFont.setPointSize(12);
    SeparatorLabel->setFont(separatorFont);
    SeparatorLabel->setFixedHeight(24);
    connect(SeparatorChoice, &QComboBox::activated, this, [this](int index) {
        const int notation = NotationChoice->currentIndex();
        if (notation < 0 || index < 0) return;
        // Taken from SeparatorEntries by index and not from the text in the list, because the
        // entry for no grouping is shown there in the words of the language file.
        separators_[notation] = std::string(zorvik::SeparatorEntries()[index]);
        SeparatorLabel->setText(SeparatorText(texts_, zorvik::SeparatorDisplay(separators_[notation])));
        MarkChanged();
    });
    top += 32;

    auto* razdLabel = AddLabel(page, Text("set_lb_razd"), 10, top, 220);
    razdLabel->setFixedHeight(30);
    razdLabel->setWordWrap(true);
    DataSeparatorField = AddField(page, 230, top + 4, 60, 12, "razd_hint", settings_.razd_data);

    SaveButtons[1] = AddButton(page, 5, 372, 30, 20, "save_set", nullptr, [this] { Save(); });
}

// Follows the check boxes as they stand, not settings_, so it also fits clicks that are not saved
// yet. A disabled field keeps its text, and SettingsFromControls still reads it.
void TForm5::ApplyLimitEnabling() {
    const auto state = zorvik::LimitFieldsEnabled(ControlLenCheck->isChecked(), LenWidthCheck->isChecked());
    MaxLenField->setEnabled(state.maxlenEnabled);
    PointField->setEnabled(state.pointEnabled);
}

// Returns the slot inside settings_, so an assignment to it changes the settings at once. Fonts go
// by column kind while colours go by position, so positions of the same kind share one font. The
// position must be valid; callers test it with ColumnAt first.
std::optional<zorvik::FontSpec>& TForm5::ColumnFontSlot(int position) {
    switch (zorvik::SheetColumns()[position].font) {
    case zorvik::ColumnFont::Num:
        return settings_.font_num;
    case zorvik::ColumnFont::Func:
        return settings_.font_func;
    case zorvik::ColumnFont::Vvod:
        break;
    }
    return settings_.font_vvod;
}

QColor TForm5::InitialColourBackground() const {
    return palette().color(QPalette::Window);
}

void TForm5::ShowColumn() {
    const int position = ColumnChoice->currentIndex();
    if (!zorvik::ColumnAt(position)) return;
    const auto& font = ColumnFontSlot(position);
    FontLabel->setText(font ? Q(font->name) : QString());
    // The colours in settings_, in the order of slots_. The label is painted only when the slot
    // differs from them: an untouched column stays plain, and one given red but not yet in use is
    // shown on #ff0000.
    const zorvik::Colour inUse = std::array<zorvik::Colour, 5>{
        settings_.color_norm_num, settings_.color_norm_func, settings_.color_sel_func,
        settings_.color_norm_vvod, settings_.color_sel_vvod}[position];
    if (slots_[position] != inUse) {
        ColourLabel->setStyleSheet(
            QString("background-color: %1; color: black;").arg(ToQColor(slots_[position]).name()));
    } else {
        ColourLabel->setStyleSheet(QString());
    }
}

// Shows the values of the chosen notation in the two labels. The lists themselves are not moved,
// so they may still show what was picked for another notation; the labels are what counts.
void TForm5::NotationChosen() {
    const int notation = NotationChoice->currentIndex();
    if (notation < 0) return;
    GroupSizeChoice->setEnabled(true);
    SeparatorChoice->setEnabled(true);
    SeparatorLabel->setText(SeparatorText(texts_, zorvik::SeparatorDisplay(separators_[notation])));
    GroupSizeLabel->setText(Q(groupSizes_[notation]));
}

void TForm5::ChooseFont() {
    const int position = ColumnChoice->currentIndex();
    if (!zorvik::ColumnAt(position)) return;
    std::optional<zorvik::FontSpec>& slot = ColumnFontSlot(position);
    const std::optional<QFont> initial = slot ? std::optional<QFont>(FontFromSpec(*slot)) : std::nullopt;
    const std::optional<QFont> chosen = fontChooser_(initial, this);
    if (!chosen) return;
    // The old content goes in as the previous font, so the character set and text colour survive a
    // new choice.
    slot = SpecFromFont(*chosen, slot);
    FontLabel->setText(Q(slot->name));
    MarkChanged();
    // Called after the slot is filled, so the handler already finds the new font in settings_.
    if (fontsChanged_) fontsChanged_();
}

void TForm5::ResetFont() {
    const int position = ColumnChoice->currentIndex();
    if (!zorvik::ColumnAt(position)) return;
    // An empty slot stands for the column's built-in font, and SettingsFileLines then writes no
    // font line.
    ColumnFontSlot(position).reset();
    FontLabel->setText(QString());
    MarkChanged();
    if (fontsChanged_) fontsChanged_();
}

// Puts the chosen colour into slots_ only. Unlike a font it does not touch settings_; it goes out
// with the copy that Save writes.
void TForm5::ChooseColour() {
    const int position = ColumnChoice->currentIndex();
    if (!zorvik::ColumnAt(position)) return;
    const std::optional<QColor> chosen = colourChooser_(ToQColor(slots_[position]), this);
    if (!chosen) return;
    slots_[position] = FromQColor(*chosen);
    ColourLabel->setStyleSheet(QString("background-color: %1; color: black;").arg(chosen->name()));
    MarkChanged();
}

void TForm5::ResetColour() {
    const int position = ColumnChoice->currentIndex();
    if (!zorvik::ColumnAt(position)) return;
    const auto& rgb = zorvik::SheetColumns()[position].defaultColour;
    slots_[position] = zorvik::RgbColour(static_cast<std::uint8_t>(rgb[0]), static_cast<std::uint8_t>(rgb[1]),
                                         static_cast<std::uint8_t>(rgb[2]));
    ColourLabel->setStyleSheet(QString());
    MarkChanged();
}

void TForm5::BrowsePdfProgram() {
    zorvik::FileDialogRequest request;
    request.title = texts_.Get("set_pdf_title");
    request.filter = texts_.Get("set_pdf_filter");
    request.defaultExt = "exe";
    const auto path = host_.OpenFileDialog(request);
    if (!path) return;
    PdfPathField->setText(Q(*path));
    // Needed here because setText does not raise the signal that marks typed changes.
    MarkChanged();
}

// Starts from a copy of settings_, so whatever has no usable value in a control keeps its present
// one, the fonts among them. It changes no member and can be called at any time after the pages
// are built.
zorvik::TSettings TForm5::SettingsFromControls() const {
    zorvik::TSettings out = settings_;
    // Number texts go through the parser of the settings file and so obey the same rules as a line
    // read from it. With 45 input lines stored, the text "abc" becomes "num_edit|abc|", which
    // changes nothing, and 45 stays.
    auto apply = [&out](const char* key, const QString& value) {
        zorvik::ApplySettingsLine(out, std::string(key) + "|" + value.toStdString() + "|");
    };
    out.control_len = ControlLenCheck->isChecked();
    out.len_width = LenWidthCheck->isChecked();
    out.func_tabsheet = TabSheetCheck->isChecked();
    out.func_rad = FuncRadCheck->isChecked();
    out.date_check = DateCheck->isChecked();
    out.yes_zapros = ZaprosCheck->isChecked();
    out.yes_mash = ScaleCheck->isChecked();
    apply("maxlen", MaxLenField->text());
    apply("num_edit", NumEditField->text());
    if (ViewChoice->currentIndex() >= 0) apply("num_view", ViewChoice->currentText());
    apply("numb_point", PointField->text());
    apply("numb_proc", ProcField->text());
    out.path_data = DataPathField->text().toStdString();
    out.path_pdf = PdfPathField->text().toStdString();
    out.name_pdf = PdfNameField->text().toStdString();
    // The field limits characters but the setting limits bytes: twelve Cyrillic letters take 24
    // bytes in UTF-8, so the text is cut once more.
    out.razd_data = zorvik::CutUtf8(DataSeparatorField->text().toStdString(), 12);
    out.name_lang =
        LanguageChoice->currentIndex() >= 0 ? LanguageChoice->currentText().toStdString() : std::string();
    for (int i = 0; i < 5; ++i) {
        out.razdel[i] = separators_[i];
        bool ok = false;
        const int size = QString::fromStdString(groupSizes_[i]).toInt(&ok);
        // A text that is no number or lies outside 0 to 255 becomes 0. Without the range test the
        // cast would wrap, and 259 would turn into 3.
        out.triad[i] = static_cast<std::uint8_t>(ok && size >= 0 && size < 256 ? size : 0);
    }
    out.color_norm_num = slots_[0];
    out.color_norm_func = slots_[1];
    out.color_sel_func = slots_[2];
    out.color_norm_vvod = slots_[3];
    out.color_sel_vvod = slots_[4];
    out.edit_up = ScaleField->value();
    return out;
}

// Writes the state of the controls to the file and leaves settings_ as it is. After a failure
// changed_ stays set, so closing the window asks again.
bool TForm5::Save() {
    // Beside the program when its folder is writable, else in the user's configuration folder.
    const bool saved = zorvik::SaveSettings(SettingsFromControls(),
                                            SettingsWriteFolder(folder_).toStdString(), host_, texts_);
    if (saved) changed_ = false;
    return saved;
}

bool TForm5::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && (watched == MaxLenField || watched == PointField)) {
        auto* key = static_cast<QKeyEvent*>(event);
        const QString text = key->text();
        // Keys without text, control characters such as Backspace, and combinations with Ctrl go
        // on to the field; only printable characters are checked.
        if (!text.isEmpty() && text[0].unicode() >= 0x20 && !(key->modifiers() & Qt::ControlModifier)) {
            const bool maxlen = watched == MaxLenField;
            // The check gets the field's text before the key takes effect, the typed character,
            // and the text of the other field, since the two limits depend on each other.
            const auto check = zorvik::CheckLimitKey(
                maxlen ? zorvik::LimitField::MaxLen : zorvik::LimitField::Point,
                (maxlen ? MaxLenField : PointField)->text().toStdString(), text[0].unicode(),
                (maxlen ? PointField : MaxLenField)->text().toStdString());
            if (!check.accepted) {
                if (!check.message.empty()) host_.ShowMessage(zorvik::LimitMessage(check.limit, texts_));
                // Returning true swallows the key, so the field keeps its text. Some keys are
                // refused without a message.
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TForm5::closeEvent(QCloseEvent* event) {
    if (changed_) {
        const zorvik::Answer answer =
            host_.Ask(texts_.Get("soob_save_set"), zorvik::QuestionButtons::YesNoCancel, zorvik::Answer::Yes);
        // Save runs only after Yes, and the window stays open when it fails, so the entered values
        // are not lost. No closes without writing the file, but fonts already chosen remain in
        // settings_.
        if (answer == zorvik::Answer::Cancel || (answer == zorvik::Answer::Yes && !Save())) {
            event->ignore();
            return;
        }
    }
    event->accept();
}

// Opens the window, or returns the one already open; in that case the other arguments, the handler
// included, are ignored. The window deletes itself when closed, so the returned pointer must not
// be used after that.
TForm5* OpenSettingsWindow(QWidget* owner, zorvik::TSettings& settings, zorvik::LangTexts& texts,
                           zorvik::Host& host, const QString& programFolder, PictureSet& pictures,
                           ButtonDispatcher& buttons, std::function<void()> fontsChanged) {
    if (Form5) return Form5;
    auto* window = new TForm5(owner, settings, texts, host, programFolder, pictures, buttons);
    window->SetFontsChangedHandler(std::move(fontsChanged));
    window->show();
    return window;
}
