#include "engine/data_file_minmax.h"

#include <string_view>

#include "config/core/file_errors.h"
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

void ReportBadValues(const DataFileValues& read, const std::string& notation, Host& host) {
    if (read.badCount == 0) return;
    if (read.badCount <= kBadValuesShownOneByOne) {
        for (const auto& field : read.badFields)
            host.ShowMessage(BadValueMessage(field, notation));
        return;
    }
    host.ShowMessage(BadValueMessage(read.badFields.front(), notation) +
                     "\nНечисловых значений: " + std::to_string(read.badCount) + " (каждое принято за 0)");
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
    if (line.opCode.empty()) {
        host.ShowMessage(kTextNoNotation);
        return {};
    }
    if (line.path.empty()) {
        host.ShowMessage(kTextDataError);
        return {};
    }
    InputFile file(line.path);
    if (!file.IsOpen()) {
        ShowFileError(file.Error(), host);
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
        ShowFileError(file.Error(), host);
        return {};
    }
    // A file without any separator holds no values of this setting (the setting does not fit the file).
    if (n == 0 || (!separator.lineBreak && counter.Separators() == 0)) return {};

    host.ShowMsg(std::string(kTextFound) + std::to_string(n) + "|" + kTextProcessed + "0|" + kTextWait);
    // The values themselves are kept only when they may be written back sorted; the maximum or minimum
    // alone (the last value of the sort) needs no more than one pass.
    const bool keep = settings.yes_zapros;
    DataFileValues values;
    if (keep) values.values.reserve(n);
    DataValueReader reader(
        values, line.notation,
        [&host](std::size_t k) { host.SetMsgLine(1, kTextProcessed + std::to_string(k)); }, keep);
    DataFieldScanner scanner(separator);
    if (file.Rewind()) ScanDataPieces(scanner, read, reader, kDataFilePieceBytes);
    if (file.Error() != 0) {
        ShowFileError(file.Error(), host);
        return {};
    }
    // The file may have changed since it was counted; without a value there is no result.
    if (values.count == 0) return {};
    ReportBadValues(values, line.notation, host);
    if (keep) SortDataValues(values.values, isMax);

    const std::string result = DataValueText(isMax ? values.largest : values.smallest, line.notation);
    host.SetMsgLine(1, kTextProcessed + std::to_string(values.count));
    host.SetMsgLine(2, kTextDone);

    if (settings.yes_zapros && host.AskWithCaption(kTextSaveData, kTextQuestionCaption,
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
        if (const int code = replacement.Commit(); code != 0) ShowFileError(code, host);
    }
    return result;
}

} // namespace zorvik
