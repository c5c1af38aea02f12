#pragma once
// The data string of the scanner state: text a scheme carries from row to row (a here-document's
// terminator). Every row inside the construct holds the same text, so copies share one buffer: a copy
// costs no more than a pointer whatever the text's length, and two copies of one buffer compare equal
// without reading it.
#include <memory>
#include <string>

class TDataString {
public:
    TDataString() = default;
    TDataString(std::string Text) { *this = std::move(Text); }
    TDataString(const char* Text) : TDataString(std::string(Text)) {}

    TDataString& operator=(std::string Text) {
        FText = Text.empty() ? nullptr : std::make_shared<const std::string>(std::move(Text));
        return *this;
    }
    TDataString& operator=(const char* Text) { return *this = std::string(Text); }

    const std::string& str() const { return FText ? *FText : Empty(); }
    operator const std::string&() const { return str(); }
    bool empty() const { return !FText; }
    std::size_t size() const { return str().size(); }
    void clear() { FText.reset(); }

    friend bool operator==(const TDataString& A, const TDataString& B) {
        return A.FText == B.FText || A.str() == B.str();
    }
    friend bool operator==(const TDataString& A, const std::string& B) { return A.str() == B; }
    friend bool operator==(const TDataString& A, const char* B) { return A.str() == B; }

private:
    static const std::string& Empty() {
        static const std::string empty;
        return empty;
    }
    std::shared_ptr<const std::string> FText;
};
