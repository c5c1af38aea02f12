/*
 * Interprets command line arguments as file names or as options that carry a path with a position,
 * a search or a second file. ParseCommandParameter recognises the three-character prefix, passes
 * the unquoted text to the parser for that option and normalizes the resulting path, except where
 * it must stay exactly as given. BuildStartupFileList works the other way, packing the arguments
 * into one string.
 */
#include "services/CommandParameters.h"

#include "encoding/EncodingCodes.h"
#include "platform/FileFacts.h"
#include "encoding/FileHelpers.h"
#include "encoding/InputText.h"
#include "base/system/PathHelpers.h"
#include "settings/ProgramVariant.h"
#include "base/store/TextSeparators.h"
#include "base/system/UnicodeFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

#include <optional>

namespace {

const QLatin1Char kQuote('"');

std::optional<int> IntegerOf(const QString& Text) {
    bool Ok = false;
    const int Value = Text.toInt(&Ok);
    return Ok ? std::optional<int>(Value) : std::nullopt;
}

QString WithoutQuotes(QString Text) { return Text.remove(kQuote); }

QString NormalizedPath(const QString& Path) { return NormalizeFileNameW(ExcludeTrailingBackslashesW(Path)); }

// The fields of an option, taken one after another up to the next separator. A field without a
// separator after it is empty and leaves nothing behind, except where the field may run to the end.
class TFieldReader {
public:
    TFieldReader(QString Text, QString Separator) : FRest(std::move(Text)), FSeparator(std::move(Separator)) {}
    // For "a=b=c" split at "=", three plain calls give "a", "b" and an empty string, and the "c"
    // is lost; with ToEndWhenLast the third call returns "c".
    QString Next(bool ToEndWhenLast = false) {
        const qsizetype At = FRest.indexOf(FSeparator);
        QString Field;
        if (At >= 0) {
            Field = FRest.left(At);
            FRest = FRest.mid(At + FSeparator.size());
        } else {
            if (ToEndWhenLast)
                Field = FRest;
            FRest.clear();
        }
        return Field;
    }
    const QString& Rest() const { return FRest; }

private:
    QString FRest, FSeparator;
};

bool NamesFile(const QString& Name) { return !Name.isEmpty() && TFileFacts(Name).isFile(); }

} // namespace

// Trims spaces and control characters at both ends and leaves those inside; blank text becomes
// empty.
QString NormalizeCommandPath(const QString& Text) {
    qsizetype First = 0, Last = Text.size();
    while (First < Last && Text.at(First).unicode() <= 0x20)
        ++First;
    while (Last > First && Text.at(Last - 1).unicode() <= 0x20)
        --Last;
    return Text.mid(First, Last - First);
}

// A doubled quote stands for one quote, and the first single one ends the text: "a""b" c gives
// a"b. Without a closing quote everything to the end is taken.
QString Dequoted(const QString& Text) {
    if (!Text.startsWith(kQuote))
        return Text;
    QString Inside;
    for (qsizetype i = 1; i < Text.size(); ++i) {
        if (Text.at(i) != kQuote) {
            Inside += Text.at(i);
            continue;
        }
        if (i + 1 < Text.size() && Text.at(i + 1) == kQuote) {
            Inside += kQuote;
            ++i;
            continue;
        }
        break;
    }
    return Inside;
}

bool IsCommandLineOption(const QString& Argument) {
    // Upper-cased and unquoted first, so a quoted "/g=" is recognised too.
    const QString Prefix = NormalizeCommandPath(Dequoted(Argument.toUpper())).left(3);
    return Prefix == QStringLiteral("/H=") || Prefix == QStringLiteral("/S=") || Prefix == QStringLiteral("/G=") ||
           Prefix == QStringLiteral("/I=") || (!IsKestrinVariant() && Prefix == QStringLiteral("/C="));
}

QString StripOptionPrefix(const QString& Text) {
    // The prefix is cut off unchecked, so the caller must have recognised it already.
    QString Rest = Text.mid(3);
    if (Rest.startsWith(kQuote))
        Rest.remove(0, 1);
    if (Rest.endsWith(kQuote))
        Rest.chop(1);
    // Done last, so that a restored quote at the end is not chopped off as a wrapping one.
    return Rest.replace(QString::fromLatin1(kQuoteStandIn), QString(kQuote));
}

bool ParseGrepOption(const QString& Text, TCommandParameter& Parameter) {
    const QString FieldSeparator = QString::fromLatin1(kJumpFieldSeparator);
    // Falls back to "=" as the separator when the text holds no field separator.
    TFieldReader Fields(StripOptionPrefix(Text),
                        Dequoted(Text).contains(FieldSeparator) ? FieldSeparator : QStringLiteral("="));
    const QString PathField = Fields.Next();
    const QString EscapedPrefix = QString::fromLatin1(kJumpEscapedPathPrefix);
    const bool Exact = PathField.startsWith(EscapedPrefix);
    // An escaped path is percent-decoded and followed to its link target; the result true tells
    // the caller not to normalize it again.
    Parameter.Path = Exact ? GetLinkTargetW(QUrl::fromPercentEncoding(PathField.mid(EscapedPrefix.size()).toUtf8()))
                           : NormalizeFileNameW(Dequoted(PathField));
    Parameter.SearchText = Fields.Next();
    std::size_t Unmappable = 0;
    // Converted just to count the characters that do not fit; the converted text itself is
    // dropped.
    InputToSJIS(Parameter.SearchText, &Unmappable);
    Parameter.SearchTextUnmappable = Unmappable > 0;
    // This field is not used, but it must be read to keep the ones after it in step.
    Fields.Next();
    Parameter.SearchOptions = DecodeDigitFlags(Fields.Next());
    // The line may be the last field, hence the reading to the end; anything but a number becomes
    // -1.
    const auto Line = IntegerOf(Fields.Next(true));
    Parameter.Line = Line ? QString::number(*Line) : QStringLiteral("-1");
    // Without a number here the default encoding set by the caller stays.
    if (const auto Encoding = IntegerOf(Fields.Next()))
        Parameter.Encoding = StoredToEditorEncoding(*Encoding);
    Parameter.Column = IntegerOf(Fields.Rest()).value_or(0);
    Parameter.Jump = true;
    return Exact;
}

void ParsePositionOption(const QString& Text, TCommandParameter& Parameter) {
    const QString Option = StripOptionPrefix(Dequoted(Text));
    const qsizetype Equals = Option.indexOf(QLatin1Char('='));
    Parameter.Path = NormalizeFileNameW(WithoutQuotes(Equals < 0 ? QString() : Option.left(Equals)));
    QString Rest = Option.mid(Equals + 1);
    if (const qsizetype Comma = Rest.indexOf(QLatin1Char(',')); Comma >= 0) {
        if (const auto Column = IntegerOf(Rest.mid(Comma + 1)))
            Parameter.Column = *Column;
        Rest = Rest.left(Comma);
    }
    Parameter.Line = IntegerOf(Rest) ? Rest : QStringLiteral("0");
    Parameter.Jump = true;
}

// "/C=a.txt=b.txt" gives a.txt and b.txt. If the second "=" is missing, the one name goes to
// SecondFile and Path stays empty.
void ParseCompareOption(const QString& Text, TCommandParameter& Parameter) {
    QString Rest = WithoutQuotes(Text);
    Rest = Rest.mid(Rest.indexOf(QLatin1Char('=')) + 1);
    const qsizetype Equals = Rest.indexOf(QLatin1Char('='));
    Parameter.Path = Equals < 0 ? QString() : Rest.left(Equals);
    Parameter.SecondFile = Rest.mid(Equals + 1);
    Parameter.Compare = true;
}

TCommandParameter ParseCommandParameter(const QString& Argument, int DefaultEncoding) {
    TCommandParameter Parameter;
    Parameter.Encoding = DefaultEncoding;
    Parameter.Path = Argument;
    // The upper-case copy serves for the comparison alone; Text keeps the case of the names.
    const QString Prefix = NormalizeCommandPath(Dequoted(Argument.toUpper())).left(3);
    const QString Text = NormalizeCommandPath(Dequoted(Argument));
    if (Prefix == QStringLiteral("/H=") || Prefix == QStringLiteral("/S=")) {
        Parameter.Path = StripOptionPrefix(Text);
        Parameter.HandOverKind = 1;
        (Prefix == QStringLiteral("/H=") ? Parameter.ViewSource : Parameter.ResultList) = true;
    } else if (Prefix == QStringLiteral("/G=")) {
        if (ParseGrepOption(Text, Parameter))
            return Parameter; // the path as the sender escaped it, exactly
    } else if (Prefix == QStringLiteral("/I=")) {
        ParsePositionOption(Text, Parameter);
    } else if (!IsKestrinVariant() && Prefix == QStringLiteral("/C=")) {
        ParseCompareOption(Text, Parameter);
    } else if (NamesFile(Argument)) {
        return Parameter; // a name that names a file as it is given is taken as given
    } else {
        Parameter.Path = Text;
    }
    // Reached by the other branches; SecondFile is not normalized with it.
    Parameter.Path = NormalizedPath(Parameter.Path);
    return Parameter;
}

QString ExpandParameterPath(const QString& Argument) {
    // The encoding passed here has no influence on the path.
    return IsCommandLineOption(Argument) ? QString() : ParseCommandParameter(Argument, 9).Path;
}

QString ExpandParameterIn(const QString& Folder, const QString& Name) {
    if (Name.isEmpty())
        return QString();
    // Only "/" begins an absolute name: a ":" is a character of a file's name like any other.
    if (Name.startsWith(QLatin1Char('/')))
        return QDir::cleanPath(Name);
    // "../b.txt" in "/home/a" becomes "/home/b.txt"; an empty folder stands for the current
    // directory.
    return QDir::cleanPath((Folder.isEmpty() ? QDir::currentPath() : Folder) + QLatin1Char('/') + Name);
}

QString GetCommandLineTail(const QStringList& Arguments) {
    QString Tail = NormalizeCommandPath(Arguments.join(QLatin1Char(' ')));
    if (Tail.startsWith(kQuote))
        Tail = NormalizeCommandPath(Tail.mid(1));
    return Tail;
}

// Catches a name with spaces that arrived unquoted, such as "my" and "file.txt" for "my file.txt".
// The second try skips three characters, the length of an option prefix.
bool IsWholeTailAFile(const QStringList& Arguments) {
    const QString Tail = NormalizeFileNameW(NormalizeCommandPath(WithoutQuotes(GetCommandLineTail(Arguments))));
    return NamesFile(Tail) || NamesFile(Tail.mid(3));
}

QString BuildStartupFileList(const QStringList& Arguments) {
    if (Arguments.isEmpty())
        return {};
    if (IsWholeTailAFile(Arguments)) {
        // The tail has lost its opening quote already; its closing one goes too.
        QString Name = GetCommandLineTail(Arguments);
        if (Name.endsWith(kQuote))
            Name.chop(1);
        Name = NormalizeFileNameW(Name);
        // Inner quotes are doubled, the form that Dequoted turns back into single ones.
        if (!Name.isEmpty() && !Name.startsWith(kQuote))
            Name = kQuote + Name.replace(kQuote, QStringLiteral("\"\"")) + kQuote;
        return Name;
    }
    // The terminator also follows the last argument, so each one ends the same way.
    return Arguments.join(QString::fromLatin1(kHandOverEnd)) + QString::fromLatin1(kHandOverEnd);
}
