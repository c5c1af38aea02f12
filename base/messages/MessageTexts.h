#pragma once
// The shared Japanese message texts that every window combines into its questions, warnings and
// notices, and the builders that join several of them into one message. A text that begins or ends
// with a blank keeps it: the caller puts a name or a number next to it.
#include <QString>
#include <QStringView>

#include <array>
#include <cstddef>
#include <string>

inline constexpr std::size_t kMessageTextCount = 167;
extern const std::array<QStringView, kMessageTextCount> MessageTexts;

// One text of the table as a string.
inline QString MessageText(std::size_t Index) { return MessageTexts.at(Index).toString(); }

// Numbers are written in decimal without grouping.
QString BuildLargeFileQuestion(qint64 SizeInMB);
QString BuildWrapOffNotice(const QString& Text);
QString BuildSameFileOpenNotice();
QString BuildRichTextQuestion(const QString& Text);
QString BuildUnknownEncodingQuestion();
QString BuildBackgroundColorNotice();
// In Shift-JIS, as the drop handler shows it.
std::string BuildDropFolderNotice();
QString BuildManyFilesQuestion(int Count);
QString BuildClearQuestion(const QString& What);
QString BuildReplaceCountText(int Count);
QString BuildReplaceNextTabQuestion(int Count);
QString BuildReplaceAllTabsText(int Count, int Total);
// "'find' を" CRLF "'replacement' に 置き換えますか？" in Shift-JIS; every "&" of the two texts is
// doubled so that a message label shows it.
std::string BuildReplaceQuestion(const std::string& FindText, const std::string& ReplaceText);
