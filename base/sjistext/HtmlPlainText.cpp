/*
 * Strips HTML in three stages: line-break tags become CR LF, remaining tags are removed, and
 * entities are decoded last so that a decoded "<" is never taken for a tag.
 */
#include "base/sjistext/HtmlPlainText.h"

#include "base/sjistext/SjisLineRewrite.h"

#include <string_view>
#include <utility>

std::string HtmlToPlainText(const std::string& Text) {
    std::string Broken = sjis_lines::Rewrite(Text, [](std::string_view Line, std::size_t At, std::string& Out) -> std::size_t {
        if (!sjis_lines::StartsWithNoCase(Line, At, "<br>"))
            return 0;
        Out += "\r\n";
        return 4;
    });
    std::string Plain;
    for (std::size_t At = 0; At < Broken.size();) {
        if (Broken[At] == '<') {
            const std::size_t Close = Broken.find('>', At);
            if (Close == std::string::npos) {
                // An unclosed "<" is kept with all the text after it.
                Plain.append(Broken, At);
                break;
            }
            At = Close + 1;
            continue;
        }
        const std::size_t Length = sjis_lines::CharLength(Broken, At);
        Plain.append(Broken, At, Length);
        At += Length;
    }
    // "&amp;" comes after "&lt;" and "&gt;", so "&amp;lt;" ends as the text "&lt;" instead of
    // being decoded twice to "<".
    for (const auto& [Entity, Character] : {std::pair<std::string_view, char>{"&quot;", '"'}, {"&lt;", '<'},
                                            {"&gt;", '>'}, {"&amp;", '&'}, {"&nbsp;", ' '}})
        Plain = sjis_lines::Rewrite(Plain, [Name = Entity, Letter = Character](std::string_view Line, std::size_t At, std::string& Out) -> std::size_t {
            if (!sjis_lines::StartsWithNoCase(Line, At, Name))
                return 0;
            Out += Letter;
            return Name.size();
        });
    return Plain;
}
