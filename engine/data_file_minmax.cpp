#include "engine/data_file_minmax.h"

#include <cerrno>
#include <string_view>

#include "config/core/file_errors.h"
#include "config/core/lang.h"
#include "config/core/settings.h"
#include "engine/data_file_core.h"
#include "engine/fault.h"
#include "engine/notation.h"
#include "sheet/core/host.h"

namespace zorvik {

namespace {

bool ConvertsToNotation(const std::string& notation) {
    return NotationBase(notation) != 0 && NotationBase(notation) != 10 ? true
                                                                       : IsExponentialNotation(notation);
}

std::string BadValueMessage(std::string_view field, const std::string& notation) {
    if (NotationBase(notation) != 0 && NotationBase(notation) != 10) return InvalidIntegerMessage(field);
    return InvalidFloatMessage(field);
}

void ReportBadValues(const DataFileValues& read, const std::string& notation, const LangTexts& texts,
                     Host& host) {
    if (read.badCount == 0) return;
    if (read.badCount <= kBadValuesShownOneByOne) {
        for (const auto& field : read.badFields)
            host.ShowMessage(BadValueMessage(field, notation));
        return;
    }
    host.ShowMessage(BadValueMessage(read.badFields.front(), notation) + "\n" + texts.Get("soob_bad_count") +
                     std::to_string(read.badCount) + texts.Get("soob_bad_zero"));
}

} // namespace

std::string DataValueText(double value, const std::string& notation, char point) {
    std::string text = GeneralText64(value);
    if (ConvertsToNotation(notation)) return DecimalToNotation(text, notation);
    if (point != '.')
        for (char& c : text)
            if (c == '.') c = point;
    return text;
}

std::string DataFileMinMax(const DataFileLine& line, bool isMax, const TSettings& settings, Host& host) {
    static const LangTexts builtIn;
    return DataFileMinMax(line, isMax, settings, builtIn, host);
}

std::string DataFileMinMax(const DataFileLine& line, bool isMax, const TSettings& settings,
                           const LangTexts& texts, Host& host) {
    if (line.opCode.empty()) {
        host.ShowMessage(texts.Get("soob_no_notation"));
        return {};
    }
    if (line.path.empty()) {
        host.ShowMessage(texts.Get("soob_data_error"));
        return {};
    }
    errno = 0;
    const auto content = ReadWholeFile(line.path);
    if (!content) {
        ShowFileError(FileErrorFromErrno(errno, IoDirection::Read, line.path), host, texts);
        return {};
    }
    const DataSeparator separator = NormaliseDataSeparator(settings.razd_data);
    const std::size_t n = CountDataFields(*content, separator);
    if (n == 0) return {};

    const std::string& processed = texts.Get("soob_processed");
    host.ShowMsg(texts.Get("soob_found") + std::to_string(n) + "|" + processed + "0|" +
                 texts.Get("soob_wait"));
    DataFileValues read =
        ReadDataValues(*content, separator, line.notation, n, [&host, &processed](std::size_t k) {
            host.SetMsgLine(1, processed + std::to_string(k));
        });
    ReportBadValues(read, line.notation, texts, host);
    SortDataValues(read.values, isMax);

    const std::string result = DataValueText(read.values.back(), line.notation);
    host.SetMsgLine(1, processed + std::to_string(read.values.size()));
    host.SetMsgLine(2, texts.Get("soob_done"));

    if (settings.yes_zapros && host.AskWithCaption(texts.Get("soob_save_data"), texts.Get("ask_cap"),
                                                   QuestionButtons::YesNo, Answer::No) == Answer::Yes) {
        // Values are written with the decimal point the file itself used ("," when its values were
        // written so, "." otherwise), so the rewritten file reads as the old one did; never "," when the
        // values' separator holds it (a file "1,5,2,5," could not be read back).
        const std::string terminator = DataValueTerminator(separator);
        const char point = read.commaDecimal && terminator.find(',') == std::string::npos ? ',' : '.';
        std::string out;
        out.reserve(content->size() + read.values.size());
        for (double v : read.values) {
            out += DataValueText(v, line.notation, point);
            out += terminator;
        }
        if (!separator.lineBreak) out += DataValueTerminator(NormaliseDataSeparator("#13"));
        if (const int failure = WriteFileAtomically(line.path, out); failure != 0)
            ShowFileError(FileErrorFromErrno(failure, IoDirection::Write, line.path), host, texts);
    }
    return result;
}

} // namespace zorvik
