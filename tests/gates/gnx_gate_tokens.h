#pragma once
// Inputs of gates written as short tokens, for tables of sweep cases:
//   "a" .. "c"  driven by that test signal     "!a"  the same, inverted
//   "q", "!q"   driven by the gate's own output 0
//   "1", "0"    tied to VCC, to GND             "-"   floating
//   "p"         floating, but connected through its atom-side input
//   "x"         no input term at that position
// A fixture of this kind owns three signals, an atom interface that answers
// "p" inputs, and records debug lines.

#include "gnx_gates_fixture.h"
#include "gnx_test_atom_interface.h"
#include "gnx_test_messages.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

class GateTokens : public GatesFixture
{
protected:
    void SetUp() override
    {
        msg_debug_set_level("GNX_KELT", 3);
        for (GNX_TEST_NODE*& s : m_signals) s = driver();
        m_atoms.set_connected(&m_parent, true);
    }

    // Places the input of `token` at fixed position `position` of `node`.
    void place(GNX_KELT_NODE* node, unsigned position, const std::string& token)
    {
        if (token == "x") return;
        if (token == "-" || token == "p") {
            GNX_KELT_ITERM* iterm = node->create_input_term(DB_INPUT_PORT_TYPE(0));
            node->set_ordered_input_term(iterm, position);
            if (token == "p") iterm->set_parent_input(&m_parent);
        } else if (token == "1" || token == "0") {
            connect(node, position, nullptr, token == "0");
        } else {
            connect(node, position, source_of(node, token.back()), token[0] == '!');
        }
    }
    // Places the inputs of a space-separated token list at positions 0, 1, ...
    void place_all(GNX_KELT_NODE* node, const std::string& tokens)
    {
        unsigned position = 0;
        for (const std::string& token : split(tokens)) place(node, position++, token);
    }
    GNX_KELT_NODE* source_of(GNX_KELT_NODE* node, char signal) const
    {
        return signal == 'q' ? node : static_cast<GNX_KELT_NODE*>(m_signals[std::size_t(signal - 'a')]);
    }
    // Two fanouts of output `port` of `node`: a plain one and an inverted one.
    void add_fanouts(GNX_KELT_NODE* node, unsigned port = 0)
    {
        m_plain = sink(out(node, port));
        m_inverted = sink(out(node, port), true);
    }

    // The token of an input; a driven input is named by `labels` ("a" .. "c" and
    // the gate outputs the test names), "?" for another driver.
    std::string token(const GNX_KELT_ITERM* iterm) const
    {
        if (iterm == nullptr) return "x";
        if (iterm->get_source() == nullptr) {
            if (!iterm->is_connected()) return gnx_is_connected(iterm) ? "p" : "-";
            return iterm->is_inverted() ? "0" : "1";
        }
        std::string label = "?";
        for (const auto& [oterm, text] : labels())
            if (oterm == iterm->get_source()) label = text;
        return (iterm->is_inverted() ? "!" : "") + label;
    }
    // The tokens of a node's inputs, space-separated.
    std::string tokens(const GNX_KELT_NODE* node) const
    {
        std::string text;
        for (const GNX_KELT_ITERM* iterm : node->citerms()) text += (text.empty() ? "" : " ") + token(iterm);
        return text;
    }
    // What the two fanouts of add_fanouts read now, "plain inverted".
    std::string fanouts() const { return token(in(m_plain)) + " " + token(in(m_inverted)); }

    // Names an output for token(); signals are "a" .. "c".
    void label(const GNX_KELT_OTERM* oterm, const std::string& text) { m_labels.emplace_back(oterm, text); }
    std::vector<std::pair<const GNX_KELT_OTERM*, std::string>> labels() const
    {
        std::vector<std::pair<const GNX_KELT_OTERM*, std::string>> all = m_labels;
        for (std::size_t i = 0; i < m_signals.size(); ++i)
            all.emplace_back(out(m_signals[i]), std::string(1, char('a' + i)));
        return all;
    }

    static std::vector<std::string> split(const std::string& text)
    {
        std::vector<std::string> words;
        std::string word;
        for (char ch : text) {
            if (ch == ' ') {
                if (!word.empty()) words.push_back(word);
                word.clear();
            } else {
                word += ch;
            }
        }
        if (!word.empty()) words.push_back(word);
        return words;
    }
    static bool has_debug_line(const std::string& text)
    {
        const std::vector<std::string> lines = gnx_test::debug_texts("GNX_KELT");
        return std::find(lines.begin(), lines.end(), text) != lines.end();
    }
    static std::size_t debug_line_count() { return gnx_test::debug_texts("GNX_KELT").size(); }

    std::array<GNX_TEST_NODE*, 3> m_signals{};
    GNX_TEST_NODE* m_plain = nullptr;
    GNX_TEST_NODE* m_inverted = nullptr;
    GNX_TEST_ATOM_INTERFACE m_atoms;
    GNX_ATOM_ITERM m_parent{1};
    std::vector<std::pair<const GNX_KELT_OTERM*, std::string>> m_labels;
};
