/*
 * Builds, stores, loads, prints and frees a small netlist-shaped object graph so that tests and a
 * fuzz target can check the persistence layer. Each class writes its fields through `operator<<`
 * in a fixed order with a tag per field, and the same code serves saving and loading.
 * `make_netlist` builds a graph and `write_image`/`read_image` round-trip it in memory through
 * `root_callback`. `describe` turns a graph into text that can be compared, and `release_graph`
 * frees a loaded graph whatever its links. The constructors and destructors of nodes, terminals,
 * records and netlists keep `g_live` in step, and `fuzz_one_input` compares it before and after a
 * load.
 */
#include "pdb_test_graph.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <sstream>

namespace pdb_test {

// Raised by the constructors of PT_NODE, PT_TERM, PT_RECORD and PT_NETLIST and lowered by their
// destructors; PT_PAIR is not counted.
int g_live = 0;

namespace {

// Module and unit names handed to every class thunk below and to the term-list container thunk.
constexpr const char* MODULE = "PDB_TEST";
constexpr const char* UNIT = "pdb_test_graph";

// The collection frame of a sequence: count, group, then each element at its
// index. On load the sequence is sized from the count before it is filled.
template <class SEQ, class ELEMENT_FN>
void sequence(PDB_SEGMENT& seg, SEQ& seq, ELEMENT_FN element)
{
    // On save this is the real size; field_uint32 then replaces it on load with the stored count,
    // which the code below uses.
    auto count = static_cast<std::uint32_t>(seq.size());
    seg.field_uint32(&count);
    // The bound is checked on save and on load, before the load path allocates anything from the
    // count.
    if (count >= PDB_MAX_COLLECTION_SIZE) pdb_internal_error("size < PDB_MAX_COLLECTION_SIZE");
    seg.begin_group();
    seg.set_field_name("Val");
    if (seg.is_loading()) {
        seg.check_count(count);
        // Replaces any existing elements with default values, so a pointer sequence starts all
        // null until each field_reference fills its slot.
        seq.assign(count, typename SEQ::value_type());
    }
    // Elements are numbered from 0 while they are stored, and the index returns to -1 once the
    // group ends.
    seg.set_element_index(0);
    for (auto& e : seq) {
        element(e);
        seg.set_element_index(seg.get_element_index() + 1);
    }
    seg.set_element_index(-1);
    seg.end_group();
}

// A sequence of references, each element under `name` and `tag`.
template <class SEQ>
void reference_sequence(PDB_SEGMENT& seg, SEQ& seq, const PDB_THUNK_INFO* info, const char* name, std::uint32_t tag)
{
    // The field name and tag are set again for every element because each field_reference stores
    // one element.
    sequence(seg, seq, [&](auto& element) {
        seg.set_field(name, tag);
        seg.field_reference(element, info);
    });
}

void term_list_serialize(PDB_SEGMENT& seg, void* obj)
{
    // A PT_TERM_LIST is stored as a plain sequence of PT_TERM references; g_term_list_thunk
    // reaches the list through this function.
    reference_sequence(seg, *static_cast<PT_TERM_LIST*>(obj), &PT_TERM::s_thunk, "*itr", 257);
}

}  // namespace

PDB_ABSTRACT_CLASS_THUNK<PT_NODE> PT_NODE::s_thunk(&PT_NODE::s_thunk, 0x1000, MODULE, UNIT, 10);
// Concrete node thunks name PT_NODE::s_thunk as their first argument, while the other classes name
// their own. PT_GATE and PT_LATCH share id 0x2000.
PDB_CLASS_THUNK<PT_GATE> PT_GATE::s_thunk(&PT_NODE::s_thunk, 0x2000, MODULE, UNIT, 20);
PDB_CLASS_THUNK<PT_LATCH> PT_LATCH::s_thunk(&PT_NODE::s_thunk, 0x2000, MODULE, UNIT, 30);
PDB_CLASS_THUNK<PT_COUNTER> PT_COUNTER::s_thunk(&PT_NODE::s_thunk, 0x3000, MODULE, UNIT, 40);
PDB_CLASS_THUNK<PT_TERM> PT_TERM::s_thunk(&PT_TERM::s_thunk, 0x4000, MODULE, UNIT, 50);
PDB_CLASS_THUNK<PT_PAIR> PT_PAIR::s_thunk(&PT_PAIR::s_thunk, 0x5000, MODULE, UNIT, 60);
PDB_CLASS_THUNK<PT_RECORD> PT_RECORD::s_thunk(&PT_RECORD::s_thunk, 0x6000, MODULE, UNIT, 70);
PDB_CLASS_THUNK<PT_NETLIST> PT_NETLIST::s_thunk(&PT_NETLIST::s_thunk, 0x7000, MODULE, UNIT, 80);
PDB_CONTAINER_THUNK<PT_TERM_LIST> g_term_list_thunk(&term_list_serialize, MODULE, "pdb_test::PT_TERM_LIST");

PT_NODE::PT_NODE() { ++g_live; }

PT_NODE::~PT_NODE()
{
    // Null entries are skipped, since a loaded sequence starts null in every slot.
    for (PT_TERM* term : m_terms) {
        if (!term) continue;
        // The back-link must lead here; a load that left half-set links would fail this.
        if (term->m_node != this) std::abort();
        // Clearing the back-link first means ~PT_TERM skips its own check that it is listed in the
        // node.
        term->m_node = nullptr;
        delete term;
    }
    --g_live;
}

PT_TERM* PT_NODE::add_term()
{
    auto* term = new PT_TERM;
    term->m_node = this;
    // The id is the terminal's index in m_terms: the first call gives 0 and the second gives 1.
    term->m_id = static_cast<std::int32_t>(m_terms.size());
    m_terms.push_back(term);
    return term;
}

void PT_NODE::operator<<(PDB_SEGMENT_TEMPLATE<PDB_GNX_SEG_BASE>& seg)
{
    seg.begin_object(&s_thunk, this);
    seg.set_field("m_name", 101);
    // Length, then body: on load the stored length replaces this value before the body is read
    // into m_name.
    auto length = static_cast<std::uint32_t>(m_name.size());
    seg.field_uint32(&length);
    seg.field_string_body(length, m_name);
    seg.set_field("m_terms", 102);
    // The load reads fields in this same order, so any change of order or tag changes the stored
    // layout.
    reference_sequence(seg, m_terms, &PT_TERM::s_thunk, "val", 76);
    seg.set_field("m_partner", 103);
    seg.field_reference(m_partner, &PT_NODE::s_thunk);
    seg.end_object();
}

void PT_GATE::serialize(PDB_SEGMENT& seg)
{
    // No bracket of its own: only PT_NODE's object, opened with PT_NODE::s_thunk, is stored. That
    // is why the stored layout matches PT_LATCH apart from the tag.
    seg.set_field("PT_NODE", 201);
    PT_NODE::operator<<(seg);
}

void PT_LATCH::serialize(PDB_SEGMENT& seg)
{
    seg.set_field("PT_NODE", 301);
    PT_NODE::operator<<(seg);
}

void PT_COUNTER::serialize(PDB_SEGMENT& seg) { *this << seg; }

void PT_COUNTER::operator<<(PDB_SEGMENT_TEMPLATE<PDB_GNX_SEG_BASE>& seg)
{
    // Unlike gate and latch, a counter opens its own object and nests the node's object inside it
    // before m_width.
    seg.begin_object(&s_thunk, this);
    seg.set_field("PT_NODE", 401);
    PT_NODE::operator<<(seg);
    seg.set_field("m_width", 402);
    seg.field_uint32(&m_width);
    seg.end_object();
}

PT_TERM::PT_TERM() { ++g_live; }
PT_TERM::~PT_TERM()
{
    // A terminal still attached to a node is deleted only by that node.
    if (m_node) {
        bool listed = false;
        for (PT_TERM* t : m_node->m_terms) listed |= t == this;
        if (!listed) std::abort();
    }
    --g_live;
}

void PT_TERM::operator<<(PDB_SEGMENT_TEMPLATE<PDB_GNX_SEG_BASE>& seg)
{
    seg.begin_object(&s_thunk, this);
    seg.set_field("m_node", 501);
    seg.field_reference(m_node, &PT_NODE::s_thunk);
    seg.set_field("m_driver", 502);
    seg.field_reference(m_driver, &PT_TERM::s_thunk);
    seg.set_field("m_next_fanout", 503);
    seg.field_reference(m_next_fanout, &PT_TERM::s_thunk);
    seg.set_field("m_id", 504);
    seg.field_int32(&m_id);
    seg.end_object();
}

void PT_PAIR::operator<<(PDB_SEGMENT_TEMPLATE<PDB_GNX_SEG_BASE>& seg)
{
    seg.begin_object(&s_thunk, this);
    seg.set_field("first", 601);
    seg.field_int32(&first);
    seg.set_field("second", 602);
    seg.field_int32(&second);
    seg.end_object();
}

PT_RECORD::PT_RECORD() { ++g_live; }
PT_RECORD::~PT_RECORD()
{
    delete[] m_text;
    --g_live;
}

void PT_RECORD::operator<<(PDB_SEGMENT_TEMPLATE<PDB_GNX_SEG_BASE>& seg)
{
    seg.begin_object(&s_thunk, this);
    seg.set_field("m_byte", 701);
    seg.field_byte(&m_byte);
    seg.set_field("m_u16", 702);
    seg.field_uint16(&m_u16);
    seg.set_field("m_i32", 703);
    seg.field_int32(&m_i32);
    seg.set_field("m_u32", 704);
    seg.field_uint32(&m_u32);
    seg.set_field("m_u64", 705);
    seg.field_uint64(&m_u64);
    seg.set_field("m_double", 706);
    seg.field_double(&m_double);
    seg.set_field("m_bool", 707);
    // Bools and bit-fields cannot be addressed, so these calls take the value and return the
    // result to assign back.
    m_bool = seg.field_bool(m_bool);
    seg.set_field("m_bool_byte", 708);
    seg.field_bool_byte(&m_bool_byte);
    seg.set_field("m_bits_lo", 709);
    // Masks keep each result within its width: m_bits_lo 5 stays 5 and m_bits_hi 9 stays 9.
    // m_bits_mid turns any nonzero value into 1.
    m_bits_lo = seg.field_bits(m_bits_lo, 3) & 0x7;
    seg.set_field("m_bits_mid", 710);
    m_bits_mid = seg.field_bits(m_bits_mid, 1) ? 1 : 0;
    seg.set_field("m_bits_hi", 711);
    m_bits_hi = seg.field_bits(m_bits_hi, 4) & 0xF;
    seg.set_field("m_atom_type", 712);
    seg.field_atom_type(&m_atom_type);
    seg.set_field("m_text", 713);
    seg.field_c_string(&m_text);
    seg.set_field("m_string", 714);
    auto length = static_cast<std::uint32_t>(m_string.size());
    seg.field_uint32(&length);
    seg.field_string_body(length, m_string);
    seg.set_field("m_raw", 715);
    // Exactly the 8 bytes of m_raw, with no length stored ahead of them.
    seg.field_raw_block(sizeof m_raw, m_raw);
    seg.set_field("m_term", 716);
    seg.field_reference(m_term, &PT_TERM::s_thunk);
    seg.set_field("m_alt_term", 717);
    seg.field_reference_alt(m_alt_term, &PT_TERM::s_thunk);
    seg.set_field("m_list", 718);
    // The same list object is also stored through PT_NETLIST::m_list.
    seg.field_container_pointer(m_list, &g_term_list_thunk);
    seg.set_field("m_pair", 719);
    // PT_PAIR is written in place through its own begin_object/end_object rather than as a
    // reference.
    m_pair << seg;
    seg.set_field("m_strings", 720);
    // Each string is written like m_name: its length, then its bytes.
    sequence(seg, m_strings, [&](std::string& s) {
        seg.set_field("val", 76);
        auto n = static_cast<std::uint32_t>(s.size());
        seg.field_uint32(&n);
        seg.field_string_body(n, s);
    });
    seg.end_object();
}

PT_NETLIST::PT_NETLIST() { ++g_live; }
PT_NETLIST::~PT_NETLIST()
{
    // Terminals go with their nodes. The list's terminals are not deleted here because they belong
    // to nodes.
    for (PT_NODE* node : m_nodes) delete node;
    delete m_record;
    delete m_list;
    --g_live;
}

void PT_NETLIST::operator<<(PDB_SEGMENT_TEMPLATE<PDB_GNX_SEG_BASE>& seg)
{
    seg.begin_object(&s_thunk, this);
    seg.set_field("m_nodes", 801);
    reference_sequence(seg, m_nodes, &PT_NODE::s_thunk, "val", 76);
    seg.set_field("m_record", 802);
    seg.field_reference(m_record, &PT_RECORD::s_thunk);
    seg.set_field("m_list", 803);
    seg.field_container_pointer(m_list, &g_term_list_thunk);
    seg.end_object();
}

// Serves both directions: on save it writes `root`, and on load field_reference fills it.
void root_callback(PDB_SEGMENT& seg, PT_NETLIST*& root)
{
    seg.set_field("ptr", 199);
    seg.field_reference(root, &PT_NETLIST::s_thunk);
}

PT_NETLIST* make_netlist(std::size_t nodes)
{
    auto* netlist = new PT_NETLIST;
    PT_TERM* previous_out = nullptr;
    // With 4 nodes the kinds are gate, latch, counter with m_width 2, then gate again.
    for (std::size_t i = 0; i < nodes; ++i) {
        PT_NODE* node;
        if (i % 3 == 0) {
            node = new PT_GATE;
        } else if (i % 3 == 1) {
            node = new PT_LATCH;
        } else {
            auto* counter = new PT_COUNTER;
            counter->m_width = static_cast<std::uint32_t>(i);
            node = counter;
        }
        node->m_name = std::string("n").append(std::to_string(i));  // GCC 12 warns falsely on "n" + string
        // terms[0] is the input and terms[1] the output of every built node.
        PT_TERM* in = node->add_term();
        PT_TERM* out = node->add_term();
        if (previous_out) {
            in->m_driver = previous_out;
            // Fanout chain of the previous output: this input, then the previous input.
            in->m_next_fanout = previous_out->m_node->m_terms[0];
        }
        previous_out = out;
        netlist->m_nodes.push_back(node);
    }
    // Node i partners node i+1, and the last node partners node 0. With zero nodes the loop does
    // not run, so there is no modulo by zero.
    for (std::size_t i = 0; i < nodes; ++i) netlist->m_nodes[i]->m_partner = netlist->m_nodes[(i + 1) % nodes];

    auto* record = new PT_RECORD;
    record->m_byte = 0xAB;
    record->m_u16 = 0xFFFE;
    record->m_i32 = -123456789;
    record->m_u32 = 0xFFFFFFFFu;
    record->m_u64 = 0x0123456789ABCDEFull;
    record->m_double = -2.5e-300;
    record->m_bool = true;
    record->m_bool_byte = true;
    record->m_bits_lo = 5;
    record->m_bits_mid = 1;
    record->m_bits_hi = 9;
    record->m_atom_type = 497;
    const char text[] = "text with spaces";
    record->m_text = new char[sizeof text];
    std::memcpy(record->m_text, text, sizeof text);
    // The explicit length of 12 keeps the embedded NUL and the bytes after it.
    record->m_string = std::string("bytes\0inside", 12);
    for (int i = 0; i < 8; ++i) record->m_raw[i] = static_cast<std::uint8_t>(0xF0 + i);
    record->m_pair.first = -1;
    record->m_pair.second = 7;
    // An empty string, a short one and one of 300 characters.
    record->m_strings = {"", "one", std::string(300, 'x')};
    netlist->m_list = new PT_TERM_LIST;
    // With zero nodes, m_term and m_alt_term stay null and the list stays empty.
    if (nodes > 0) {
        record->m_term = netlist->m_nodes[0]->m_terms[1];
        record->m_alt_term = netlist->m_nodes[nodes - 1]->m_terms[0];
        // The same terminal goes in twice, so the list holds a duplicate.
        netlist->m_list->push_back(netlist->m_nodes[0]->m_terms[0]);
        netlist->m_list->push_back(netlist->m_nodes[0]->m_terms[0]);
    }
    // The record shares the list; only ~PT_NETLIST deletes it.
    record->m_list = netlist->m_list;
    netlist->m_record = record;
    return netlist;
}

std::vector<std::uint8_t> write_image(PT_NETLIST* root)
{
    return pdb_write_ptr_to_buffer(PDB_GNX_SEG_BASE::extension(), &root_callback, root);
}

PT_NETLIST* read_image(const std::vector<std::uint8_t>& image)
{
    PT_NETLIST* root = nullptr;
    pdb_read_ptr_from_buffer(image, PDB_GNX_SEG_BASE::extension(), &root_callback, root);
    return root;
}

namespace {

struct DESCRIBER
{
    // Each pointer gets a number in order of first sight, starting at 1. Two graphs with the same
    // shape therefore print the same text whatever their addresses: the root is #1 and its list
    // #2.
    std::map<const void*, int> numbers;
    std::ostringstream out;

    std::string id(const void* p)
    {
        if (!p) return "null";
        auto [it, added] = numbers.emplace(p, static_cast<int>(numbers.size()) + 1);
        return std::string("#").append(std::to_string(it->second));
    }
};

}  // namespace

std::string describe(const PT_NETLIST* root)
{
    if (!root) return "null";
    DESCRIBER d;
    auto& o = d.out;
    o << "netlist " << d.id(root) << " list " << d.id(root->m_list) << "\n";
    if (root->m_list)
        for (const PT_TERM* t : *root->m_list) o << " listed " << d.id(t) << "\n";
    for (const PT_NODE* n : root->m_nodes) {
        o << "node " << d.id(n) << " kind " << n->kind() << " name " << n->m_name << " partner " << d.id(n->m_partner);
        // Only counters store a width, so only they print one.
        if (auto* c = dynamic_cast<const PT_COUNTER*>(n)) o << " width " << c->m_width;
        o << "\n";
        for (const PT_TERM* t : n->m_terms)
            o << " term " << d.id(t) << " node " << d.id(t->m_node) << " driver " << d.id(t->m_driver) << " next "
              << d.id(t->m_next_fanout) << " id " << t->m_id << "\n";
    }
    if (const PT_RECORD* r = root->m_record) {
        // Unary + prints m_byte as a number, and hexfloat prints m_double exactly.
        o << "record " << +r->m_byte << " " << r->m_u16 << " " << r->m_i32 << " " << r->m_u32 << " " << r->m_u64
          << " " << std::hexfloat << r->m_double << std::defaultfloat << " " << r->m_bool << r->m_bool_byte << " "
          << r->m_bits_lo << "/" << r->m_bits_mid << "/" << r->m_bits_hi << " " << r->m_atom_type << " ["
          << (r->m_text ? r->m_text : "(null)") << "] [" << r->m_string << "] ";
        for (std::uint8_t b : r->m_raw) o << +b << ",";
        o << " term " << d.id(r->m_term) << " alt " << d.id(r->m_alt_term) << " list " << d.id(r->m_list)
          << " pair " << r->m_pair.first << "," << r->m_pair.second << " strings";
        for (const std::string& s : r->m_strings) o << " [" << s << "]";
        o << "\n";
    }
    return o.str();
}

void release_graph(PT_NETLIST* root)
{
    if (!root) return;
    // The sets hold each object once even if it is reached by many links or cycles; the work
    // stacks hold only newly added objects.
    std::set<PT_NODE*> nodes;
    std::set<PT_TERM*> terms;
    std::set<PT_TERM_LIST*> lists;
    std::vector<PT_NODE*> node_work;
    std::vector<PT_TERM*> term_work;
    auto add_node = [&](PT_NODE* n) {
        if (n && nodes.insert(n).second) node_work.push_back(n);
    };
    auto add_term = [&](PT_TERM* t) {
        if (t && terms.insert(t).second) term_work.push_back(t);
    };
    auto add_list = [&](PT_TERM_LIST* l) {
        if (l && lists.insert(l).second)
            for (PT_TERM* t : *l) add_term(t);
    };
    for (PT_NODE* n : root->m_nodes) add_node(n);
    add_list(root->m_list);
    if (PT_RECORD* r = root->m_record) {
        add_term(r->m_term);
        add_term(r->m_alt_term);
        add_list(r->m_list);
    }
    while (!node_work.empty() || !term_work.empty()) {
        if (!node_work.empty()) {
            PT_NODE* n = node_work.back();
            node_work.pop_back();
            add_node(n->m_partner);
            for (PT_TERM* t : n->m_terms) add_term(t);
        } else {
            PT_TERM* t = term_work.back();
            term_work.pop_back();
            add_node(t->m_node);
            add_term(t->m_driver);
            add_term(t->m_next_fanout);
        }
    }
    // Emptying m_terms and clearing back-links first stops node destructors from deleting
    // terminals and stops terminal destructors from walking to nodes, so each object below is
    // deleted only once.
    for (PT_NODE* n : nodes) n->m_terms.clear();
    for (PT_TERM* t : terms) t->m_node = nullptr;
    for (PT_NODE* n : nodes) delete n;
    for (PT_TERM* t : terms) delete t;
    for (PT_TERM_LIST* l : lists) delete l;
    // Emptied so that ~PT_NETLIST deletes only m_record and not nodes or a list already freed
    // above.
    root->m_nodes.clear();
    root->m_list = nullptr;
    delete root;
}

int fuzz_one_input(const std::uint8_t* data, std::size_t size)
{
    std::vector<std::uint8_t> image(data, data + size);
    // The check sum is made valid, so the input reaches the parser instead of being refused on it.
    pdb_fix_checksum(image);
    const int live_before = g_live;
    PT_NETLIST* root = nullptr;
    try {
        root = read_image(image);
    } catch (const PDB_EXCEPTION&) {
        // A refused load must leave root null and every object it created destroyed.
        if (root || g_live != live_before) {
            std::fprintf(stderr, "failed load left objects behind\n");
            std::abort();
        }
        return 0;
    }
    release_graph(root);
    // After a successful load, freeing the graph must bring g_live back to its earlier value.
    if (g_live != live_before) {
        std::fprintf(stderr, "loaded graph not released by its owners\n");
        std::abort();
    }
    return 0;
}

}  // namespace pdb_test
