#pragma once
// Quoting a text.
#include <string>

// Text in Quote characters, each Quote inside doubled.
std::string QuoteText(const std::string& Text, char Quote);
