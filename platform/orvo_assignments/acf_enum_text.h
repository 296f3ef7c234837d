#pragma once
// Enumeration-typed assignment texts: the enumeration value a text stands for.

#include <string>

// The value of `text` (compared without regard to case) in the table of
// enumeration texts; -1 for a null or unknown text.
int acf_string_to_enum_type_enum(const char* text);

// Test hooks: add (or replace) a text's value; forget the added texts.
void acf_add_enum_text_for_tests(const std::string& text, int value);
void acf_reset_enum_texts_for_tests();
