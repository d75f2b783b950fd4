// The text of a line's value field, with what the engine last read from it and wrote into it kept beside
// it.
//
// The text can only be changed through the members below, and every one of them forgets both: a number
// kept here always belongs to the text it is kept with. Reading works as on a std::string (the text converts
// to `const std::string&` and `std::string_view`). What is kept lives apart from the text and is made again
// when needed: a copy has the text only, and comparisons look at the text only, so two lines with the same
// text are equal whatever either has kept.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace zorvik {

// What the block walk reads from an operand's text: nothing it can use (an empty text, a lone "-"), a
// number beyond the 64-bit range, or a value.
enum class ReadKind : std::uint8_t { Skip, Overflow, Value };
struct NumberReading {
    ReadKind kind = ReadKind::Skip;
    double value = 0.0;
};

// Everything besides the value that a result's display form depends on (see ValueText::FormattedFrom).
struct FormatKey {
    std::string_view notation;  // the result line's notation before the result was written
    std::string_view separator; // that notation's digit-group separator
    int groupSize = 0;          // and its group size
    bool roundSwitch = false;
    std::string_view roundFormat; // meaningful while roundSwitch is on
};

// Comparing and copying the few bytes of a marker or a separator in place, without the library's calls.
inline bool SameText(std::string_view a, std::string_view b) {
    const std::size_t n = a.size();
    if (n != b.size()) return false;
    const char* p = a.data();
    const char* q = b.data();
    // Two overlapping words cover 4 to 16 bytes; shorter texts go byte by byte, longer ones to memcmp.
    if (n >= 8) {
        if (n > 16) return std::memcmp(p, q, n) == 0;
        std::uint64_t x, y, u, v;
        std::memcpy(&x, p, 8);
        std::memcpy(&y, q, 8);
        std::memcpy(&u, p + n - 8, 8);
        std::memcpy(&v, q + n - 8, 8);
        return ((x ^ y) | (u ^ v)) == 0;
    }
    if (n >= 4) {
        std::uint32_t x, y, u, v;
        std::memcpy(&x, p, 4);
        std::memcpy(&y, q, 4);
        std::memcpy(&u, p + n - 4, 4);
        std::memcpy(&v, q + n - 4, 4);
        return ((x ^ y) | (u ^ v)) == 0;
    }
    for (std::size_t i = 0; i < n; ++i)
        if (p[i] != q[i]) return false;
    return true;
}
inline void AssignText(std::string& to, std::string_view from) {
    if (!SameText(to, from)) to.assign(from);
}

// A marker or separator kept in place: a few bytes, no allocation. A longer text is not kept (Set is false).
class ShortText {
public:
    bool Set(std::string_view t) {
        if (t.size() > sizeof bytes_) {
            size_ = kNone;
            return false;
        }
        if (!Is(t)) {
            size_ = static_cast<std::uint8_t>(t.size());
            if (!t.empty()) std::memcpy(bytes_, t.data(), t.size()); // an empty view may hold no pointer
        }
        return true;
    }
    bool Is(std::string_view t) const { return size_ != kNone && SameText(View(), t); }
    std::string_view View() const {
        return size_ == kNone ? std::string_view() : std::string_view(bytes_, size_);
    }

private:
    static constexpr std::uint8_t kNone = 0xFF;
    std::uint8_t size_ = kNone;
    char bytes_[31];
};

class ValueText {
public:
    using size_type = std::string::size_type;
    static constexpr size_type npos = std::string::npos;

    ValueText() = default;
    ValueText(std::string text) : text_(std::move(text)) {}
    ValueText(std::string_view text) : text_(text) {}
    ValueText(const char* text) : text_(text) {}
    // A copy has the text only and reads it again when asked (a snapshot of the lines stays small); a
    // moved text takes what was kept with it.
    ValueText(const ValueText& other) : text_(other.text_) {}
    ValueText& operator=(const ValueText& other) {
        if (this != &other) {
            text_ = other.text_;
            Forget();
        }
        return *this;
    }
    ValueText(ValueText&&) noexcept = default;
    ValueText& operator=(ValueText&&) noexcept = default;

    // ---- Reading ----
    const std::string& str() const { return text_; }
    operator const std::string&() const { return text_; }
    operator std::string_view() const { return text_; }
    bool empty() const { return text_.empty(); }
    size_type size() const { return text_.size(); }
    size_type length() const { return text_.size(); }
    const char* data() const { return text_.data(); }
    const char* c_str() const { return text_.c_str(); }
    char operator[](size_type i) const { return text_[i]; }
    char front() const { return text_.front(); }
    char back() const { return text_.back(); }
    std::string::const_iterator begin() const { return text_.begin(); }
    std::string::const_iterator end() const { return text_.end(); }
    std::string substr(size_type pos = 0, size_type n = npos) const { return text_.substr(pos, n); }
    size_type find(std::string_view s, size_type pos = 0) const { return text_.find(s, pos); }
    size_type find(char c, size_type pos = 0) const { return text_.find(c, pos); }
    size_type rfind(std::string_view s, size_type pos = npos) const { return text_.rfind(s, pos); }
    size_type rfind(char c, size_type pos = npos) const { return text_.rfind(c, pos); }

    // ---- Changing (each forgets what was kept) ----
    ValueText& operator=(std::string text) {
        text_ = std::move(text);
        Forget();
        return *this;
    }
    ValueText& operator=(std::string_view text) {
        text_.assign(text);
        Forget();
        return *this;
    }
    ValueText& operator=(const char* text) {
        text_.assign(text);
        Forget();
        return *this;
    }
    ValueText& operator+=(std::string_view more) {
        text_ += more;
        Forget();
        return *this;
    }
    ValueText& operator+=(char c) {
        text_ += c;
        Forget();
        return *this;
    }
    void clear() {
        text_.clear();
        Forget();
    }
    ValueText& insert(size_type pos, std::string_view s) {
        text_.insert(pos, s);
        Forget();
        return *this;
    }
    ValueText& erase(size_type pos = 0, size_type n = npos) {
        text_.erase(pos, n);
        Forget();
        return *this;
    }
    void swap(ValueText& other) noexcept {
        std::swap(text_, other.text_);
        std::swap(kept_, other.kept_);
    }

    // ---- What is kept beside the text ----

    // The number the block walk reads from this text, given the line's notation and the decimal
    // digit-group separator it is read with. `read(text)` reads it when nothing is kept for that pair.
    template <typename Reader>
    NumberReading Number(std::string_view notation, std::string_view separator, Reader&& read) const {
        Read& r = Kept().read;
        if (r.valid && r.notation.Is(notation) && r.separator.Is(separator)) return r.reading;
        r.reading = read(std::string_view(text_));
        r.valid = r.notation.Set(notation) && r.separator.Set(separator);
        return r.reading;
    }

    // Writes a result's display form and notes what it was made from: `value` under `key`, giving the
    // notation `notation`.
    void SetFormatted(std::string text, double value, const FormatKey& key, std::string_view notation) {
        *this = std::move(text);
        Formatted& f = Kept().formatted;
        f.value = value;
        f.groupSize = key.groupSize;
        f.roundSwitch = key.roundSwitch;
        f.valid = f.notation.Set(key.notation) && f.separator.Set(key.separator) &&
                  f.roundFormat.Set(key.roundSwitch ? key.roundFormat : std::string_view{}) &&
                  f.resultNotation.Set(notation);
    }
    // Whether the text is the display form of `value` under `key` (the value compared bit for bit, so -0
    // and 0 differ); `notation` is then the notation it was made with.
    bool FormattedFrom(double value, const FormatKey& key, std::string_view& notation) const {
        if (!kept_) return false;
        const Formatted& f = kept_->formatted;
        if (!f.valid || std::bit_cast<std::uint64_t>(f.value) != std::bit_cast<std::uint64_t>(value) ||
            f.groupSize != key.groupSize || f.roundSwitch != key.roundSwitch ||
            !f.notation.Is(key.notation) || !f.separator.Is(key.separator) ||
            (key.roundSwitch && !f.roundFormat.Is(key.roundFormat)))
            return false;
        notation = f.resultNotation.View();
        return true;
    }

    // Notes that the text reads back as `value` under (notation, separator), as a result written by the
    // engine does when its text is exact.
    void KnowNumber(std::string_view notation, std::string_view separator, double value) const {
        Read& r = Kept().read;
        r.reading = {ReadKind::Value, value};
        r.valid = r.notation.Set(notation) && r.separator.Set(separator);
    }

    bool operator==(const ValueText& o) const { return text_ == o.text_; }
    bool operator==(const std::string& o) const { return text_ == o; }
    bool operator==(std::string_view o) const { return text_ == o; }
    bool operator==(const char* o) const { return text_ == o; }

private:
    void Forget() {
        if (kept_) {
            kept_->read.valid = false;
            kept_->formatted.valid = false;
        }
    }

    struct Read {
        bool valid = false;
        NumberReading reading;
        ShortText notation;
        ShortText separator;
    };
    struct Formatted {
        bool valid = false;
        double value = 0.0;
        ShortText notation;
        ShortText separator;
        int groupSize = 0;
        bool roundSwitch = false;
        ShortText roundFormat;
        ShortText resultNotation;
    };

    struct KeptData {
        Read read;
        Formatted formatted;
    };
    // Made when first needed and kept for the line's life (forgetting only marks it out of date).
    KeptData& Kept() const {
        if (!kept_) kept_ = std::make_unique<KeptData>();
        return *kept_;
    }

    std::string text_;
    mutable std::unique_ptr<KeptData> kept_;
};

inline void swap(ValueText& a, ValueText& b) noexcept {
    a.swap(b);
}

inline std::string operator+(const ValueText& a, std::string_view b) {
    std::string out = a.str();
    out += b;
    return out;
}
inline std::string operator+(const ValueText& a, const char* b) {
    return a + std::string_view(b);
}
inline std::string operator+(const ValueText& a, char b) {
    std::string out = a.str();
    out += b;
    return out;
}
inline std::string operator+(std::string a, const ValueText& b) {
    a += b.str();
    return a;
}
inline std::string operator+(const char* a, const ValueText& b) {
    return std::string(a) + b.str();
}

std::ostream& operator<<(std::ostream& out, const ValueText& text);

} // namespace zorvik
