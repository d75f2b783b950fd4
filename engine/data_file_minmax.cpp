#include "engine/data_file_minmax.h"

#include <string_view>

#include "config/core/file_errors.h"
#include "config/core/lang.h"
#include "config/core/file_io.h"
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
    InputFile file(line.path);
    if (!file.IsOpen()) {
        ShowFileError(file.Error(), host, texts);
        return {};
    }
    auto read = [&file](char* buffer, std::size_t size) { return file.Read(buffer, size); };
    const DataSeparator separator = NormaliseDataSeparator(settings.razd_data);

    // First the values are counted, then read.
    DataFieldScanner counter(separator);
    std::size_t n = 0;
    ScanDataPieces(
        counter, read, [&n](const DataField&) { ++n; }, kDataFilePieceBytes);
    if (file.Error() != 0) {
        ShowFileError(file.Error(), host, texts);
        return {};
    }
    // A file without any separator holds no values of this setting (the setting does not fit the file).
    if (n == 0 || (!separator.lineBreak && counter.Separators() == 0)) return {};

    const std::string& processed = texts.Get("soob_processed");
    host.ShowMsg(texts.Get("soob_found") + std::to_string(n) + "|" + processed + "0|" +
                 texts.Get("soob_wait"));
    // The values themselves are kept only when they may be written back sorted; the maximum or minimum
    // alone (the last value of the sort) needs no more than one pass.
    const bool keep = settings.yes_zapros;
    DataFileValues values;
    if (keep) values.values.reserve(n);
    DataValueReader reader(
        values, line.notation,
        [&host, &processed](std::size_t k) { host.SetMsgLine(1, processed + std::to_string(k)); }, keep);
    DataFieldScanner scanner(separator);
    if (file.Rewind()) ScanDataPieces(scanner, read, reader, kDataFilePieceBytes);
    if (file.Error() != 0) {
        ShowFileError(file.Error(), host, texts);
        return {};
    }
    // The file may have changed since it was counted; without a value there is no result.
    if (values.count == 0) return {};
    ReportBadValues(values, line.notation, texts, host);
    if (keep) SortDataValues(values.values, isMax);

    const std::string result = DataValueText(isMax ? values.largest : values.smallest, line.notation);
    host.SetMsgLine(1, processed + std::to_string(values.count));
    host.SetMsgLine(2, texts.Get("soob_done"));

    if (settings.yes_zapros && host.AskWithCaption(texts.Get("soob_save_data"), texts.Get("ask_cap"),
                                                   QuestionButtons::YesNo, Answer::No) == Answer::Yes) {
        // Values are written with the decimal point the file itself used ("," when its values were
        // written so, "." otherwise), so the rewritten file reads as the old one did; never "," when the
        // values' separator holds it (a file "1,5,2,5," could not be read back).
        const std::string terminator = DataValueTerminator(separator);
        const char point = values.commaDecimal && terminator.find(',') == std::string::npos ? ',' : '.';
        FileReplacement replacement(line.path);
        std::string piece;
        for (double v : values.values) {
            piece = DataValueText(v, line.notation, point);
            piece += terminator;
            if (!replacement.Write(piece)) break;
        }
        if (!separator.lineBreak) replacement.Write(DataValueTerminator(NormaliseDataSeparator("#13")));
        if (const int code = replacement.Commit(); code != 0) ShowFileError(code, host, texts);
    }
    return result;
}

} // namespace zorvik
