#pragma once
// The parts of the settings file that are not settings items: the check of its text, the toolbar
// layout as the customizer keeps it in the registry, and the ten fixed phrases. Each is written into the file being exported
// and read from the file being imported without touching the registry; storing what was read is a
// separate step, taken only when the whole file has read cleanly.
#include "settings/FixedPhrases.h"
#include "platform/RegistryHive.h"

#include <QString>

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class TMemIniFileW;

// The number (from 1) of the first line of a settings file that is not code page 932 text, 0 when
// there is none: a lead byte without its trail byte, a pair the code page does not have, a UTF-8
// byte-order mark, or a line that reads as UTF-8 with characters beyond ASCII. A file saved as UTF-8
// is mostly valid code page 932 byte for byte, and every Japanese value in it would be garbled.
int FirstLineNotInCodePage932(std::string_view Bytes);

// The registry key of the toolbar layout and the file section that carries it.
QString ToolbarLayoutKey();
inline constexpr const char* kToolbarLayoutSection = "FCustomToolbar2";

// Every value under the toolbar layout key, in order, as stored.
std::vector<TRegistryValue> ReadStoredToolbarLayout();
// Replaces the values under the key by these. Raises ERegistryException when they cannot be stored.
void StoreToolbarLayout(const std::vector<TRegistryValue>& Values);
// The values into the file's section: "Count", then per value "<n>" = its type letter (S, I or B),
// ":", the name as UTF-8 hex, ":" and the data (UTF-8 hex, a decimal number or the bytes as hex).
void WriteToolbarLayoutToIni(TMemIniFileW& File, const std::vector<TRegistryValue>& Values);
// The values of the file's section; nullopt when the section is damaged.
std::optional<std::vector<TRegistryValue>> ReadToolbarLayoutFromIni(TMemIniFileW& File);

using TFixedPhrases = std::array<std::string, kFixedPhraseCount>;
// The phrases as section "TEIKEI", "KeySQL1" to "KeySQL10", each line break (CR LF, CR or LF)
// written as "*?\?*"; throws EIniFileException when a phrase holds that text itself, which has no escape.
void WriteFixedPhrasesToIni(TMemIniFileW& File);
// The ten phrases of the file, "*?\?*" back to CR LF; a missing key reads as empty.
TFixedPhrases ReadFixedPhrasesFromIni(TMemIniFileW& File);
// The phrases into the registry, then read again from there; false when they could not be stored.
bool StoreImportedPhrases(const TFixedPhrases& Phrases);
