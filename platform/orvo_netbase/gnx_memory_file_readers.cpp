/*
 * Reads a memory's initial contents from a MIF or HEX file into one flat array of 64-bit limbs,
 * with word a starting at limb a * gnx_memory_word_limbs(width). The public entry points choose
 * the reader by the path's extension. Each reader checks width and depth, opens the file, fills a
 * local array, and only on success moves it, with the optional per-word given marks, into the
 * caller's outputs. MIF text passes through MIF_LEXER, which yields tokens, and MIF_PARSER, which
 * holds one token of lookahead and reads the header and then the entries. read_hex decodes HEX
 * records line by line.
 */
#include "orvo_netbase/gnx_memory_file_readers.h"

#include <orvo_files/fio_file_system.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// Readers of the two memory file formats. Every failure names the file and the
// line; nothing here trusts a count or an address from the file before
// checking it against the memory's size. Both read the file as a stream, a line
// at a time: memory grows with the memory's words, not with the file.

namespace {

// 64 << 20 is 67,108,864 bytes; a larger file fails the check in open_file before any stream is
// opened.
constexpr std::uintmax_t k_max_file_bytes = 64u << 20;

bool fail(std::string& error, const std::string& path, int line, const std::string& reason)
{
    error = path + ", line " + std::to_string(line) + ": " + reason;
    return false;
}

// Opens a regular file of at most k_max_file_bytes; nothing else is opened.
bool open_file(const std::string& path, std::ifstream& in, std::string& error)
{
    std::string why;
    // The check uses only the path. When it fails, the reason it gives becomes the error text.
    if (!FIO_FILE_SYSTEM::is_readable_regular_file(FIO_PATH(path), k_max_file_bytes, why))
        return fail(error, path, 0, why);
    // Binary mode keeps line endings as they are. Both readers treat a trailing carriage return as
    // whitespace, so lines ending in CR LF read the same as lines ending in LF.
    in.open(path, std::ios::binary);
    if (!in) return fail(error, path, 0, "the file cannot be opened");
    return true;
}

// A byte of the file as an error may quote it: printable text as it is, any
// other byte as \xNN, so a NUL cannot cut the message nor a control byte reach a terminal.
std::string quoted_byte(char c)
{
    const auto byte = static_cast<unsigned char>(c);
    // Only 0x20 to 0x7E pass as they are; a tab, byte 9, is quoted as \x09.
    if (byte >= 0x20 && byte < 0x7f) return std::string(1, c);
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "\\x%02X", byte);
    return buffer;
}

// A word of a memory: its limbs, least significant first.
using WORD = std::vector<std::uint64_t>;

// Whether the word's value has no bit at or above `width`.
bool fits_width(const WORD& word, unsigned width)
{
    // top_bits is how many of the width's bits fall in the last limb. For width 70 over two limbs
    // it is 6, so the last limb shifted right by 6 must be 0. For width 64 over one limb it is 64,
    // which always fits. Testing for 64 or more first also keeps the shift below 64.
    const unsigned top_bits = width - (unsigned(word.size()) - 1) * 64;
    return top_bits >= 64 || (word.back() >> top_bits) == 0;
}

// word = word * radix + digit; false when the value leaves the word's limbs.
bool multiply_add(WORD& word, unsigned radix, unsigned digit)
{
    // The 128-bit carry holds limb * radix + carry without loss. The digit enters as the first
    // carry, and any carry left after the top limb means overflow. One limb of all ones times 16
    // leaves a carry of 15.
    unsigned __int128 carry = digit;
    for (std::uint64_t& limb : word) {
        carry += static_cast<unsigned __int128>(limb) * radix;
        limb = static_cast<std::uint64_t>(carry);
        carry >>= 64;
    }
    return carry == 0;
}

std::string upper(std::string s)
{
    // The cast to unsigned char keeps toupper defined for bytes above 0x7F.
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// ---- MIF ----

enum class TOKEN_KIND { WORD, EQUALS, SEMICOLON, COLON, OPEN, CLOSE, DOTDOT, END_OF_FILE, LEX_ERROR };

// A token and the line it starts on. text is its spelling, empty at end of file.
struct TOKEN
{
    TOKEN_KIND kind;
    std::string text;
    int line;
};

// The tokens of a MIF file, read from the stream one line at a time.
class MIF_LEXER
{
public:
    // The lexer keeps references to the path, the stream and the error string, so all three must
    // outlive it.
    MIF_LEXER(const std::string& path, std::istream& in, std::string& error) : m_path(path), m_in(in), m_error(error)
    {
    }

    // The next token; false (with the error set) on a character no token starts with or a read failure.
    bool read(TOKEN& token)
    {
        // Tokens are taken from m_text starting at m_pos. The next line is fetched only when the
        // current one is used up. Comment state carries across lines, so a % comment can span
        // several lines.
        for (;;) {
            while (m_pos < m_text.size()) {
                const char c = m_text[m_pos];
                // The same % character both opens and closes a block comment. Everything between
                // the two is skipped.
                if (m_in_block_comment) {
                    if (c == '%') m_in_block_comment = false;
                    ++m_pos;
                    continue;
                }
                if (c == '%') {
                    m_in_block_comment = true;
                    m_block_comment_line = m_line;
                    ++m_pos;
                    continue;
                }
                // Two dashes end the line. The rest of the line is skipped, and the loop fetches
                // the next one.
                if (c == '-' && m_pos + 1 < m_text.size() && m_text[m_pos + 1] == '-') {
                    m_pos = m_text.size();
                    break;
                }
                if (std::isspace(static_cast<unsigned char>(c))) {
                    ++m_pos;
                    continue;
                }
                // A word is a run of letters, digits and underscores. Keywords, addresses and data
                // values such as CONTENT or 1F are therefore all WORD tokens.
                if (std::isalnum(static_cast<unsigned char>(c)) || c == '_') {
                    std::size_t j = m_pos;
                    while (j < m_text.size() && (std::isalnum(static_cast<unsigned char>(m_text[j])) || m_text[j] == '_'))
                        ++j;
                    token = {TOKEN_KIND::WORD, m_text.substr(m_pos, j - m_pos), m_line};
                    m_pos = j;
                    return true;
                }
                std::size_t length = 1;
                switch (c) {
                case '=': token.kind = TOKEN_KIND::EQUALS; break;
                case ';': token.kind = TOKEN_KIND::SEMICOLON; break;
                case ':': token.kind = TOKEN_KIND::COLON; break;
                case '[': token.kind = TOKEN_KIND::OPEN; break;
                case ']': token.kind = TOKEN_KIND::CLOSE; break;
                // A single '.' has no token of its own and falls through to the error. "0..7"
                // lexes as 0, DOTDOT, 7.
                case '.':
                    if (m_pos + 1 < m_text.size() && m_text[m_pos + 1] == '.') {
                        token.kind = TOKEN_KIND::DOTDOT;
                        length = 2;
                        break;
                    }
                    [[fallthrough]];
                default:
                    return fail(m_error, m_path, m_line, "unexpected character '" + quoted_byte(c) + "'");
                }
                token.text = m_text.substr(m_pos, length);
                token.line = m_line;
                m_pos += length;
                return true;
            }
            if (!std::getline(m_in, m_text)) break;
            ++m_line;
            m_pos = 0;
        }
        // bad() separates a read failure from the normal end of the stream.
        if (m_in.bad()) return fail(m_error, m_path, m_line, "the file cannot be read");
        // An unclosed % comment is reported at the line where it started, not at the last line.
        if (m_in_block_comment)
            return fail(m_error, m_path, m_block_comment_line, "the comment starting here is not closed");
        // END_OF_FILE carries the last line number, so a truncation error can name it. Later calls
        // return the same token.
        token = {TOKEN_KIND::END_OF_FILE, "", m_line};
        return true;
    }

private:
    const std::string& m_path;
    std::istream& m_in;
    std::string& m_error;
    std::string m_text;
    std::size_t m_pos = 0;
    int m_line = 0;
    bool m_in_block_comment = false;
    int m_block_comment_line = 0;
};

// The radix of a MIF radix keyword, or 0.
int radix_of(const std::string& keyword)
{
    // Keywords match in any case. UNS reads as decimal, like DEC.
    const std::string k = upper(keyword);
    if (k == "HEX") return 16;
    if (k == "DEC" || k == "UNS") return 10;
    if (k == "OCT") return 8;
    if (k == "BIN") return 2;
    return 0;
}

// Reads the digits into the word's limbs (the word's size is kept); false on
// a character that is no digit of the radix or a value beyond the limbs.
bool parse_word(const std::string& text, int radix, WORD& word)
{
    // An empty digit string is not a number.
    if (text.empty()) return false;
    // The word is cleared first, so no earlier contents mix in. Its limb count, kept as given,
    // sets the largest value accepted.
    std::fill(word.begin(), word.end(), 0);
    for (char c : text) {
        int digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            return false;
        // A digit must be below the radix, so 8 is rejected in OCT. Worked example: 1F in radix 16
        // gives 1, then 1 * 16 + 15 = 31.
        if (digit >= radix) return false;
        if (!multiply_add(word, unsigned(radix), unsigned(digit))) return false;
    }
    return true;
}

bool parse_number(const std::string& text, int radix, std::uint64_t& value)
{
    // One limb, so a header number or address beyond 2^64 - 1 fails to parse.
    WORD word(1);
    if (!parse_word(text, radix, word)) return false;
    value = word[0];
    return true;
}

class MIF_PARSER
{
public:
    // m_limbs is fixed from the width once. The lexer shares the path, stream and error string, so
    // all of them must outlive the parser.
    MIF_PARSER(const std::string& path, std::istream& in, unsigned width, std::uint32_t depth, std::string& error)
        : m_path(path), m_lexer(path, in, error), m_width(width), m_limbs(gnx_memory_word_limbs(width)),
          m_depth(depth), m_error(error)
    {
    }

    bool parse(std::vector<std::uint64_t>& contents)
    {
        // The first token is read into the lookahead before the header. contents is sized only
        // after the header passes: m_depth words of zeroed limbs. Any word the file never gives
        // therefore stays 0.
        if (!m_lexer.read(m_lookahead) || !parse_header()) return false;
        contents.assign(std::size_t(m_depth) * m_limbs, 0);
        return parse_content(contents);
    }
    // Marks in `given` (one entry per word) the words the file gives.
    void mark_given(std::vector<bool>* given) { m_given = given; }

private:
    // A lexer failure ends the parse: the lookahead becomes an error token that
    // no rule accepts, and the lexer's error is kept.
    TOKEN peek() const { return m_lookahead; }
    TOKEN next()
    {
        // Returns the lookahead and reads the token after it. Once the lookahead is END_OF_FILE or
        // LEX_ERROR, no more is read, so calls past the end keep returning that token.
        TOKEN current = m_lookahead;
        if (current.kind != TOKEN_KIND::END_OF_FILE && current.kind != TOKEN_KIND::LEX_ERROR &&
            !m_lexer.read(m_lookahead))
            m_lookahead = {TOKEN_KIND::LEX_ERROR, "", current.line};
        return current;
    }
    bool error_at(const TOKEN& token, const std::string& reason)
    {
        // A LEX_ERROR leaves the lexer's message in place instead of overwriting it. An end of
        // file gets the truncation prefix.
        if (token.kind == TOKEN_KIND::LEX_ERROR) return false;
        if (token.kind == TOKEN_KIND::END_OF_FILE)
            return fail(m_error, m_path, token.line, "the file ends early (truncated): " + reason);
        return fail(m_error, m_path, token.line, reason);
    }
    bool expect(TOKEN_KIND kind, const char* what)
    {
        const TOKEN& t = next();
        if (t.kind != kind) return error_at(t, std::string("expected ") + what);
        return true;
    }

    bool parse_header()
    {
        bool have_width = false;
        bool have_depth = false;
        // Header lines of the form NAME = VALUE; come in any order and may repeat, the later one
        // winning. The loop ends only at CONTENT BEGIN or on a failure.
        for (;;) {
            const TOKEN& key = next();
            if (key.kind != TOKEN_KIND::WORD) return error_at(key, "expected a header line or CONTENT BEGIN");
            const std::string name = upper(key.text);
            if (name == "CONTENT") {
                const TOKEN& begin = next();
                if (begin.kind != TOKEN_KIND::WORD || upper(begin.text) != "BEGIN")
                    return error_at(begin, "expected BEGIN after CONTENT");
                // A missing WIDTH or DEPTH is reported at the BEGIN token.
                if (!have_width || !have_depth) return error_at(begin, "WIDTH and DEPTH must come before CONTENT");
                return true;
            }
            if (!expect(TOKEN_KIND::EQUALS, "'='")) return false;
            const TOKEN& value = next();
            if (value.kind != TOKEN_KIND::WORD) return error_at(value, "expected a value after '='");
            if (!expect(TOKEN_KIND::SEMICOLON, "';'")) return false;
            std::uint64_t number = 0;
            if (name == "WIDTH") {
                if (!parse_number(value.text, 10, number) || number == 0)
                    return error_at(value, "WIDTH must be a positive decimal number");
                // WIDTH must equal the memory's width exactly; WIDTH=8 fails for a 16-bit memory.
                if (number != m_width)
                    return error_at(value, "WIDTH " + value.text + " differs from the memory's width of " +
                                               std::to_string(m_width) + " bits");
                have_width = true;
            } else if (name == "DEPTH") {
                if (!parse_number(value.text, 10, number) || number == 0)
                    return error_at(value, "DEPTH must be a positive decimal number");
                // A DEPTH smaller than the memory's depth is accepted. Addresses are then bounded
                // by it, and the words above it stay 0.
                if (number > m_depth)
                    return error_at(value, "DEPTH " + value.text + " exceeds the memory's depth of " +
                                               std::to_string(m_depth) + " words");
                m_declared_depth = number;
                have_depth = true;
            } else if (name == "ADDRESS_RADIX" || name == "DATA_RADIX") {
                const int radix = radix_of(value.text);
                if (radix == 0) return error_at(value, "unknown radix " + value.text);
                (name == "DATA_RADIX" ? m_data_radix : m_address_radix) = radix;
            } else {
                // Any other header name fails and is reported at the name.
                return error_at(key, "unknown header " + key.text);
            }
        }
    }

    bool parse_address(std::uint64_t& address)
    {
        const TOKEN& t = next();
        if (t.kind != TOKEN_KIND::WORD || !parse_number(t.text, m_address_radix, address))
            return error_at(t, "expected an address");
        // Addresses are checked against the declared DEPTH, which is at most the memory's depth.
        // Every index into contents and the marks is therefore in range.
        if (address >= m_declared_depth)
            return error_at(t, "address " + t.text + " is outside the memory's " + std::to_string(m_declared_depth) +
                                   " words");
        return true;
    }

    bool parse_content(std::vector<std::uint64_t>& contents)
    {
        for (;;) {
            // Each entry has the form "addr : values ;" or "[low..high] : values ;". The content
            // ends at "END;".
            const TOKEN first = peek();
            if (first.kind == TOKEN_KIND::WORD && upper(first.text) == "END") {
                next();
                if (!expect(TOKEN_KIND::SEMICOLON, "';' after END")) return false;
                const TOKEN rest = peek();
                // END; must be followed only by end of file. Any further token fails.
                if (rest.kind != TOKEN_KIND::END_OF_FILE) return error_at(rest, "text after END;");
                return true;
            }
            std::uint64_t low = 0;
            std::uint64_t high = 0;
            bool range = false;
            if (first.kind == TOKEN_KIND::OPEN) {
                next();
                if (!parse_address(low) || !expect(TOKEN_KIND::DOTDOT, "'..'") || !parse_address(high) ||
                    !expect(TOKEN_KIND::CLOSE, "']'"))
                    return false;
                // A reversed range is reported at its '[' token.
                if (high < low) return error_at(first, "the address range is reversed");
                range = true;
            } else {
                if (!parse_address(low)) return false;
                high = low;
            }
            if (!expect(TOKEN_KIND::COLON, "':'")) return false;
            std::vector<WORD> values;
            for (;;) {
                const TOKEN& t = next();
                // Values run up to the ';'. Each must parse in the data radix and have no bit at
                // or above the width.
                if (t.kind == TOKEN_KIND::SEMICOLON) break;
                WORD value(m_limbs);
                if (t.kind != TOKEN_KIND::WORD || !parse_word(t.text, m_data_radix, value))
                    return error_at(t, "expected a data value or ';'");
                if (!fits_width(value, m_width))
                    return error_at(t, "value " + t.text + " is wider than " + std::to_string(m_width) + " bits");
                values.push_back(std::move(value));
            }
            // An entry with no values fails at its first token.
            if (values.empty()) return error_at(first, "no data value");
            // store copies the word's limbs to offset address * m_limbs and marks the address when
            // marks are wanted. A later entry overwrites an earlier one at the same address.
            const auto store = [&](std::uint64_t address, const WORD& value) {
                std::copy(value.begin(), value.end(), contents.begin() + std::ptrdiff_t(address * m_limbs));
                if (m_given != nullptr) (*m_given)[address] = true;
            };
            // [0..4] : 1 2; writes 1 2 1 2 1 to words 0 to 4. Values beyond the range's length are
            // never used.
            if (range) {
                // A range repeats its values over the addresses.
                for (std::uint64_t a = low, i = 0; a <= high; ++a, ++i) store(a, values[i % values.size()]);
            } else {
                // A single address with several values fills consecutive words. 3 : A B C; writes
                // words 3, 4 and 5, and fails when the declared depth is below 6.
                if (low + values.size() > m_declared_depth)
                    return error_at(first, "the values run past the memory's " + std::to_string(m_declared_depth) +
                                               " words");
                for (std::size_t i = 0; i < values.size(); ++i) store(low + i, values[i]);
            }
        }
    }

    const std::string& m_path;
    MIF_LEXER m_lexer;
    // Stays END_OF_FILE until parse reads the first token.
    TOKEN m_lookahead{TOKEN_KIND::END_OF_FILE, "", 0};
    unsigned m_width;
    unsigned m_limbs;
    std::uint32_t m_depth;
    std::uint64_t m_declared_depth = 0;
    // Null unless mark_given was called. When set, store marks one entry per address written.
    std::vector<bool>* m_given = nullptr;
    // Both radixes default to hexadecimal until a header sets them.
    int m_address_radix = 16;
    int m_data_radix = 16;
    std::string& m_error;
};

// ---- HEX ----

int hex_digit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    // -1 marks a character that is not a hexadecimal digit, and the caller rejects the record.
    return -1;
}

}  // namespace

namespace {

bool read_mif(const std::string& path, unsigned width, std::uint32_t depth, std::vector<std::uint64_t>& contents,
              std::vector<bool>* given, std::string& error)
{
    // A zero width or depth fails before the file is touched.
    if (width == 0 || depth == 0) return fail(error, path, 0, "the memory has no words to fill");
    std::ifstream in;
    if (!open_file(path, in, error)) return false;
    std::vector<std::uint64_t> result;
    // Marks are sized only when the caller asks for them. They are sized to the memory's depth,
    // which bounds every address the parser accepts.
    std::vector<bool> marks(given != nullptr ? depth : 0, false);
    MIF_PARSER parser(path, in, width, depth, error);
    if (given != nullptr) parser.mark_given(&marks);
    if (!parser.parse(result)) return false;
    // The outputs change only here, after a full parse. On failure, contents and given keep what
    // the caller had.
    contents = std::move(result);
    if (given != nullptr) *given = std::move(marks);
    return true;
}

// Declared ahead so the entry points below can call it; the definition follows them.
bool read_hex(const std::string& path, unsigned width, std::uint32_t depth, std::vector<std::uint64_t>& contents,
              std::vector<bool>* given, std::string& error);

}  // namespace

bool gnx_read_mif_file(const std::string& path, unsigned width, std::uint32_t depth,
                       std::vector<std::uint64_t>& contents, std::string& error)
{
    return read_mif(path, width, depth, contents, nullptr, error);
}

bool gnx_read_hex_file(const std::string& path, unsigned width, std::uint32_t depth,
                       std::vector<std::uint64_t>& contents, std::string& error)
{
    // read_hex builds its marks even here, but hands them out only when given is non-null.
    return read_hex(path, width, depth, contents, nullptr, error);
}

bool gnx_read_memory_file_words(const std::string& path, unsigned width, std::uint32_t depth,
                                std::vector<std::uint64_t>& contents, std::vector<bool>& given, std::string& error)
{
    // The extension picks the format in any case. .hex or .HEX reads HEX records; any other
    // extension, or none, reads MIF.
    std::string ext = std::filesystem::path(path).extension().string();
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext == ".hex" ? read_hex(path, width, depth, contents, &given, error)
                         : read_mif(path, width, depth, contents, &given, error);
}

namespace {

bool read_hex(const std::string& path, unsigned width, std::uint32_t depth, std::vector<std::uint64_t>& contents,
              std::vector<bool>* given, std::string& error)
{
    if (width == 0 || depth == 0) return fail(error, path, 0, "the memory has no words to fill");
    std::ifstream in;
    if (!open_file(path, in, error)) return false;
    // Each word takes whole bytes: width 12 gives 2 bytes, width 20 gives 3.
    const unsigned bytes_per_word = (width + 7) / 8;
    const unsigned limbs = gnx_memory_word_limbs(width);
    std::vector<std::uint64_t> result(std::size_t(depth) * limbs, 0);
    std::vector<bool> marks(depth, false);
    // Set by the latest address record, 0 until then. It is added to each data record's offset,
    // and the sum counts words.
    std::uint64_t base = 0;
    bool end_seen = false;
    std::string text;
    int line = 0;
    while (std::getline(in, text)) {
        ++line;
        while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.pop_back();
        std::size_t start = 0;
        while (start < text.size() && std::isspace(static_cast<unsigned char>(text[start]))) ++start;
        if (start == text.size()) continue;
        // Any non-blank line after the end-of-file record fails.
        if (end_seen) return fail(error, path, line, "a record after the end-of-file record");
        if (text[start] != ':') return fail(error, path, line, "a record must start with ':'");
        const std::string digits = text.substr(start + 1);
        // A record needs an even digit count and at least 10 digits: the byte count, two offset
        // bytes, the type and the checksum.
        if (digits.size() % 2 != 0 || digits.size() < 10) return fail(error, path, line, "the record is malformed");
        std::vector<unsigned> bytes;
        for (std::size_t i = 0; i < digits.size(); i += 2) {
            const int hi = hex_digit(digits[i]);
            const int lo = hex_digit(digits[i + 1]);
            if (hi < 0 || lo < 0) return fail(error, path, line, "the record holds a character that is not hexadecimal");
            bytes.push_back(static_cast<unsigned>(hi * 16 + lo));
        }
        const unsigned length = bytes[0];
        // The whole record is the count plus 5 bytes. A count of 4 needs 9 bytes, which is 18
        // digits.
        if (bytes.size() != length + 5u) return fail(error, path, line, "the record's length does not match its data");
        unsigned sum = 0;
        for (unsigned b : bytes) sum += b;
        // All bytes, checksum included, must sum to 0 modulo 256. Bytes 01 00 00 00 05 FA sum to
        // 0x100, which passes.
        if ((sum & 0xFF) != 0) return fail(error, path, line, "the record's checksum is wrong");
        // The 16-bit offset counts words, not bytes, since base + offset indexes words.
        const std::uint64_t offset = (bytes[1] << 8) | bytes[2];
        const unsigned type = bytes[3];
        switch (type) {
        case 0: {
            // A data record must hold a whole number of words, e.g. 6 bytes is 3 two-byte words.
            // The words must also end within the memory's depth.
            if (length == 0 || length % bytes_per_word != 0)
                return fail(error, path, line,
                            "the record's data is not a whole number of " + std::to_string(bytes_per_word) +
                                "-byte words");
            const std::uint64_t first = base + offset;
            const std::uint64_t words = length / bytes_per_word;
            if (first + words > depth)
                return fail(error, path, line,
                            "the record writes past the memory's " + std::to_string(depth) + " words");
            WORD value(limbs);
            for (std::uint64_t w = 0; w < words; ++w) {
                // The word's bytes, most significant first.
                std::fill(value.begin(), value.end(), 0);
                for (unsigned b = 0; b < bytes_per_word; ++b) {
                    // With 3 bytes per word, byte 0 goes to bits 16-23, byte 1 to bits 8-15 and
                    // byte 2 to bits 0-7. shift / 64 picks the limb when a word is wider than 8
                    // bytes.
                    const unsigned shift = (bytes_per_word - 1 - b) * 8;
                    value[shift / 64] |= std::uint64_t(bytes[4 + w * bytes_per_word + b]) << (shift % 64);
                }
                // The top byte's bits above the width must be 0.
                if (!fits_width(value, width))
                    return fail(error, path, line, "a value is wider than " + std::to_string(width) + " bits");
                std::copy(value.begin(), value.end(), result.begin() + std::ptrdiff_t((first + w) * limbs));
                // A later record overwrites words an earlier one wrote. Each word written is
                // marked.
                marks[first + w] = true;
            }
            break;
        }
        case 1:
            if (length != 0) return fail(error, path, line, "the end-of-file record holds data");
            end_seen = true;
            break;
        case 2:
        case 4:
            if (length != 2) return fail(error, path, line, "the address record must hold two bytes");
            // Type 2 shifts the two bytes left by 4, type 4 by 16. Type 4 with bytes 00 01 sets
            // base to 65536.
            base = (static_cast<std::uint64_t>(bytes[4]) << 8 | bytes[5]) << (type == 2 ? 4 : 16);
            break;
        case 3:
        case 5:
            // Types 3 and 5 are checked for their four bytes and otherwise ignored.
            if (length != 4) return fail(error, path, line, "the start address record must hold four bytes");
            break;
        default:
            return fail(error, path, line, "unknown record type " + std::to_string(type));
        }
    }
    // A stream error fails even when an end record was seen.
    if (in.bad()) return fail(error, path, line, "the file cannot be read");
    // Without an end record the file fails, even if every word was given.
    if (!end_seen) return fail(error, path, line, "the file ends without an end-of-file record (truncated)");
    contents = std::move(result);
    if (given != nullptr) *given = std::move(marks);
    return true;
}

}  // namespace

bool gnx_read_memory_file(const std::string& path, unsigned width, std::uint32_t depth,
                          std::vector<std::uint64_t>& contents, std::string& error)
{
    // Uses the same extension rule as gnx_read_memory_file_words, without the given marks.
    std::string ext = std::filesystem::path(path).extension().string();
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext == ".hex" ? gnx_read_hex_file(path, width, depth, contents, error)
                         : gnx_read_mif_file(path, width, depth, contents, error);
}
