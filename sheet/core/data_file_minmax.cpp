#include "sheet/core/data_file_minmax.h"

#include <chrono>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>

#include "config/core/file_errors.h"
#include "config/core/file_io.h"
#include "config/core/host.h"
#include "config/core/lang.h"
#include "config/core/settings.h"
#include "engine/data_file_core.h"
#include "engine/fault.h"
#include "engine/notation.h"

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
    return DataFileMinMax(line, isMax, settings, texts, host, DataFilePace{});
}

namespace {

// The values of the rest of a file, as the scanner would go on to find them: `carry` is what it left of
// the last piece, the file is read on from `offset`. The scanner given is a copy; its separators count on.
std::size_t CountRest(DataFieldScanner& scanner, std::string_view carry, InputFile& file,
                      std::uint64_t offset, std::size_t pieceBytes) {
    std::size_t n = 0;
    bool carried = carry.empty();
    auto read = [&](char* buffer, std::size_t size) -> std::size_t {
        if (!carried) {
            carried = true;
            std::memcpy(buffer, carry.data(), carry.size());
            return carry.size();
        }
        const std::size_t got = file.ReadAt(buffer, size, offset);
        offset += got;
        return got;
    };
    ScanDataPieces(
        scanner, read, [&n](const DataField&) { ++n; }, pieceBytes);
    return n;
}

// Writes the values, sorted, as the file's new content: every value followed by the terminator.
void WriteSorted(FileReplacement& replacement, const DataValueArray& values, const std::string& notation,
                 const std::string& terminator, char point, std::size_t pieceBytes) {
    if (ConvertsToNotation(notation)) {
        std::string piece;
        for (double v : values) {
            piece = DataValueText(v, notation, point);
            piece += terminator;
            if (!replacement.Write(piece)) return;
        }
        return;
    }
    // Decimal values: their general text straight into a piece of the file.
    std::string piece(pieceBytes + kGeneralText64Bytes + terminator.size(), '\0');
    char* const first = piece.data();
    char* const full = first + pieceBytes;
    char* at = first;
    for (double v : values) {
        char* const text = at;
        at = GeneralText64To(v, at);
        if (point != '.')
            for (char* c = text; c < at; ++c)
                if (*c == '.') *c = point;
        // NOLINTNEXTLINE(bugprone-not-null-terminated-result): a piece of the file, not a C string
        std::memcpy(at, terminator.data(), terminator.size());
        at += terminator.size();
        if (at >= full) {
            if (!replacement.Write(std::string_view(first, static_cast<std::size_t>(at - first)))) return;
            at = first;
        }
    }
    replacement.Write(std::string_view(first, static_cast<std::size_t>(at - first)));
}

} // namespace

std::string DataFileMinMax(const DataFileLine& line, bool isMax, const TSettings& settings,
                           const LangTexts& texts, Host& host, const DataFilePace& pace) {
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
    const DataSeparator separator = NormaliseDataSeparator(settings.razd_data);
    const std::string& processed = texts.Get("soob_processed");
    auto showCount = [&](std::size_t n) {
        host.ShowMsg(texts.Get("soob_found") + std::to_string(n) + "|" + processed + "0|" +
                     texts.Get("soob_wait"));
    };
    // A file without any separator holds no values of this setting (the setting does not fit the file).
    auto noValues = [&separator](std::size_t n, const DataFieldScanner& s) {
        return n == 0 || (!separator.lineBreak && s.Separators() == 0);
    };

    // One pass splits and reads every value. The values themselves are kept only when they may be
    // written back sorted; the maximum or minimum alone (the last value of the sort) needs no more.
    // The message window shows the number of values first: when the pass is over, or, for a file that
    // takes longer to read, once the rest of it has been counted, with the progress from then on.
    const bool keep = settings.yes_zapros;
    DataFileValues values;
    DataValueReader reader(values, line.notation, nullptr, keep);
    DataFieldScanner scanner(separator);
    const std::size_t pieceBytes = pace.pieceBytes;
    std::string buffer(pieceBytes + scanner.MaxCarry(), '\0');
    std::size_t have = 0;
    std::uint64_t offset = 0;
    bool shown = false;
    const auto start = std::chrono::steady_clock::now();
    auto lastLine = start;
    for (;;) {
        const std::size_t got = file.Read(buffer.data() + have, pieceBytes);
        offset += got;
        have += got;
        const bool atEnd = got == 0;
        const std::size_t taken = scanner.Scan(std::string_view(buffer.data(), have), atEnd, reader);
        if (atEnd) break;
        std::memmove(buffer.data(), buffer.data() + taken, have - taken);
        have -= taken;
        const auto now = std::chrono::steady_clock::now();
        if (!shown && now - start >= pace.countFirstAfter) {
            DataFieldScanner counter = scanner;
            const std::size_t n = values.count + CountRest(counter, std::string_view(buffer.data(), have),
                                                           file, offset, pieceBytes);
            if (file.Error() != 0) break;
            if (noValues(n, counter)) return {};
            showCount(n);
            shown = true;
            lastLine = now;
        } else if (shown && now - lastLine >= pace.progressEvery) {
            host.SetMsgLine(1, processed + std::to_string(values.count));
            lastLine = now;
        }
    }
    std::string().swap(buffer); // the piece is not needed any more
    if (file.Error() != 0) {
        ShowFileError(file.Error(), host, texts);
        return {};
    }
    // The file may have changed since it was counted; without a value there is no result.
    if (noValues(values.count, scanner)) return {};
    if (!shown) showCount(values.count);
    ReportBadValues(values, line.notation, texts, host);
    if (keep) SortDataValues(std::span<double>(values.values.data(), values.values.size()), isMax);

    std::string result = DataValueText(isMax ? values.largest : values.smallest, line.notation);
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
        WriteSorted(replacement, values.values, line.notation, terminator, point, pieceBytes);
        if (!separator.lineBreak) replacement.Write(DataValueTerminator(NormaliseDataSeparator("#13")));
        if (const int code = replacement.Commit(); code != 0) ShowFileError(code, host, texts);
    }
    return result;
}

} // namespace zorvik
