/*
 * Checks that component streams are written in a fixed binary format, read back into equal
 * objects, and refused without touching the object when they are damaged. TTiny holds one property
 * of nearly every kind, and TinyStream spells out the bytes expected for its default values. The
 * refusal cases are made by altering those bytes, so TTiny, its defaults and TinyStream have to
 * change together. TSampleScheme serves for what TTiny lacks: sub-objects, string lists,
 * collections and fonts.
 */
#include "engine/ComponentStream.h"

#include "engine/NotifyPersistent.h"
#include "platform/ScreenCursors.h"
#include "tests/engine/StreamSample.h"

#include <QBuffer>
#include <QColor>
#include <QtEndian>
#include <gtest/gtest.h>

namespace {

// Q_OBJECT in a .cpp file needs the generated .moc included at the end of that file, after this
// class is complete.
class TTiny : public QObject {
    Q_OBJECT
public:
    // Q_ENUM and Q_FLAG put the value names into the meta-object. The expected stream holds those
    // names and not the numbers, so renaming a value changes the format.
    enum TAlign { alNone, alTop, alClient };
    Q_ENUM(TAlign)
    enum TStyle { fsBold = 1, fsItalic = 2, fsUnderline = 4 };
    Q_DECLARE_FLAGS(TStyles, TStyle)
    Q_FLAG(TStyles)
private:
    // Qt lists properties in the order they are declared, and TinyStream expects them in this same
    // order.
    Q_PROPERTY(int Small MEMBER Small)
    Q_PROPERTY(int Mid MEMBER Mid)
    Q_PROPERTY(int Big MEMBER Big)
    Q_PROPERTY(int Neg MEMBER Neg)
    Q_PROPERTY(bool On MEMBER On)
    Q_PROPERTY(TAlign Align MEMBER Align)
    Q_PROPERTY(TStyles Style READ GetStyle WRITE SetStyle)
    Q_PROPERTY(QByteArray Bytes MEMBER Bytes)
    Q_PROPERTY(QString Wide MEMBER Wide)
    Q_PROPERTY(QString Ascii MEMBER Ascii)
    Q_PROPERTY(double Ratio MEMBER Ratio)
    Q_PROPERTY(QColor Named MEMBER Named)
    Q_PROPERTY(QColor Mixed MEMBER Mixed)
    Q_PROPERTY(QColor NoColor MEMBER NoColor)
    Q_PROPERTY(TCursor DragCursor MEMBER DragCursor)
    Q_PROPERTY(TNotifyEvent OnChange MEMBER OnChange)
public:
    // Each value needs a certain integer width: 5 fits one signed byte, 300 needs two and 70000
    // needs four. -129 is one below the smallest signed byte, so it needs two as well.
    int Small = 5, Mid = 300, Big = 70000, Neg = -129;
    bool On = true;
    TAlign Align = alClient;
    TStyles Style = TStyles(fsBold | fsUnderline);
    TStyles GetStyle() const { return Style; }
    void SetStyle(TStyles Value) { Style = Value; }
    QByteArray Bytes = "\x82\xA0";
    // One character outside ASCII makes the whole string go out as UTF-16, with its length counted
    // in units (2 here), while the plain ASCII string below goes out as bytes.
    QString Wide = QStringLiteral("あa");
    QString Ascii = QStringLiteral("abc");
    double Ratio = 0.1;
    QColor Named = QColor(0, 0, 128);
    // A colour without a name is written as a number with red in the lowest byte: 1, 2, 3 becomes
    // 0x00030201, stored as 01 02 03 00.
    QColor Mixed = QColor(1, 2, 3);
    // A default QColor is invalid, and this state has to be written as clNone, not as black.
    QColor NoColor;
    TCursor DragCursor = crDrag;
    TNotifyEvent OnChange;
};

// The length goes into a single byte, so the text may have at most 255 bytes. Names and class
// names in the stream have this form.
QByteArray S(const QByteArray& text) { return char(text.size()) + text; }
QByteArray H(const char* hex) { return QByteArray::fromHex(QByteArray(hex).replace(' ', "")); }

// The stream of a TTiny as it is, byte for byte, in the shared format.
QByteArray TinyStream() {
    // The two closing zero bytes end the property list and then the list of child components. A
    // set is a run of names closed by an empty one, hence the 00 after fsUnderline.
    return "TPF0" + S("TTiny") + S("Tiny1") +                  //
           S("Small") + H("02 05") +                            // smallest integer form
           S("Mid") + H("03 2C01") +                            //
           S("Big") + H("04 70110100") +                        //
           S("Neg") + H("03 7FFF") +                            //
           S("On") + H("09") +                                  // true
           S("Align") + H("07") + S("alClient") +               // identifier
           S("Style") + H("0B") + S("fsBold") + S("fsUnderline") + H("00") +
           S("Bytes") + H("06 02 82A0") +                       // byte string
           S("Wide") + H("12 02000000 4230 6100") +             // UTF-16 string
           S("Ascii") + H("06 03") + "abc" +                    //
           S("Ratio") + H("05 00D0CCCCCCCCCCCC FB3F") +         // 80-bit extended
           S("Named") + H("07") + S("clNavy") +                 //
           S("Mixed") + H("04 01020300") +                      // colour number 0x00BBGGRR
           S("NoColor") + H("07") + S("clNone") +               //
           S("DragCursor") + H("07") + S("crDrag") +            // cursors by name; no event
           H("00 00");
}

TEST(ComponentStream, WritesTheSharedBinaryFormat) {
    TTiny tiny;
    tiny.setObjectName("Tiny1");
    // Compared as spaced hex so that a failure shows readable bytes.
    EXPECT_EQ(ComponentStreamOf(tiny).toHex(' '), TinyStream().toHex(' '));
}

TEST(ComponentStream, ReadsItsOwnStreamBackIntoEqualObjects) {
    TSampleScheme written;
    written.Fill();
    const QByteArray stream = ComponentStreamOf(written);
    // The raw bytes are checked first because a writer and a reader sharing the same mistake would
    // still pass the round trip below.
    EXPECT_TRUE(stream.contains(S("Reserve.Color"))) << "sub-objects go under dotted names";
    EXPECT_TRUE(stream.contains(S("Words.Strings") + H("01"))) << "string lists are lists";
    EXPECT_TRUE(stream.contains(S("Brackets") + H("0E 01"))) << "collections are item lists";
    TSampleScheme read;
    QString error;
    ASSERT_TRUE(ReadComponentStream(stream, read, &error)) << error.toStdString();
    EXPECT_EQ(read.Describe(), written.Describe());
}

TEST(ComponentStream, FloatsGoAs80BitExtendedAndComeBackExactly) {
    // The layout is a 64-bit mantissa with its leading 1 stored, then 16 bits of sign and exponent
    // with a bias of 3FFF, low bytes first. -2.5 is -1.25 * 2^1: mantissa A000000000000000,
    // exponent 4000, and C000 with the sign, stored as 00 C0.
    const std::pair<double, const char*> cases[] = {
        {0.1, "00D0CCCCCCCCCCCC FB3F"}, {1.0, "0000000000000080 FF3F"}, {-2.5, "00000000000000A0 00C0"},
        {1e300, "00E0AC0340E421BF E343"}, {0.0, "0000000000000000 0000"}, {65536.0, "0000000000000080 0F40"}};
    for (const auto& [value, bytes] : cases) {
        TTiny tiny;
        tiny.Ratio = value;
        const QByteArray stream = ComponentStreamOf(tiny);
        EXPECT_TRUE(stream.contains(S("Ratio") + H("05") + H(bytes))) << value;
        TTiny read;
        ASSERT_TRUE(ReadComponentStream(stream, read));
        // Exact comparison is right here: an extended mantissa has more bits than a double's, so
        // nothing is rounded away.
        EXPECT_EQ(read.Ratio, value);
    }
}

TEST(ComponentStream, FontsKeepTheirPointSizeThroughThePixelHeight) {
    for (const int points : {8, 9, 10, 11, 12, 14, 72}) {
        TSampleScheme written;
        written.ViewFont.setPointSize(points);
        TSampleScheme read;
        ASSERT_TRUE(ReadComponentStream(ComponentStreamOf(written), read));
        // pointSizeF shows a fraction that pointSize would hide. A height of 11 pixels at 96 per
        // inch, for example, is 8.25 points and not 8.
        EXPECT_EQ(read.ViewFont.pointSizeF(), points);
    }
}

TEST(ComponentStream, ReadsTheFormsOtherWritersUse) {
    QByteArray collectionItems;
    TSampleScheme target;
    // Filled beforehand, so that the checks can tell replaced values from kept ones.
    target.Fill();
    const QStringList before = target.Describe();
    // In Brackets, 02 00 is an integer standing before the item, 01 opens the item, and the two
    // zeros after "<" close the item and the collection. The last two zeros close the component.
    const QByteArray stream = "TPF0" + H("F1") + S("TSampleScheme") + S("SQLFountain1") + // inherited flag
                              S("longname") + H("14 05000000") + "\xE5\x90\x8D" + "xy" +    // UTF-8 string
                              S("ShortName") + H("12 01000000 4230") +                     // UTF-16 for a byte string
                              S("Count") + H("04 05000000") +                               // wide integer form
                              S("Align") + H("07") + S("ALTOP") +                           // names without case
                              S("BackColor") + H("04 00008000") +                           // navy as a number
                              S("DragCursor") + H("03 EBFF") +                              // a cursor by number (-21)
                              S("Ratio") + H("15 000000000000F83F") +                       // double
                              S("Scale") + H("02 03") +                                     // integer for a float
                              S("Brackets") + H("0E 02 00 01") + S("LeftBracket") + H("06 01") + "<" + H("00 00") +
                              H("00 00");
    ASSERT_TRUE(ReadComponentStream(stream, target));
    EXPECT_EQ(target.LongName, QStringLiteral("名xy"));
    // U+3042 arrives as UTF-16 and has to be converted to its Shift-JIS bytes for a byte string
    // property.
    EXPECT_EQ(target.ShortName, QByteArray("\x82\xA0"));
    EXPECT_EQ(target.Count, 5);
    EXPECT_EQ(target.Align, TSampleScheme::alTop);
    EXPECT_EQ(target.BackColor, QColor(0, 0, 128));
    EXPECT_EQ(target.DragCursor, crHandPoint);
    EXPECT_EQ(target.Ratio, 1.5);
    EXPECT_EQ(target.Scale, 3.0f);
    ASSERT_EQ(target.Brackets()->Count(), 1); // a collection is replaced whole
    EXPECT_EQ(static_cast<TSampleBracket*>(target.Brackets()->Item(0))->LeftBracket, "<");
    // Properties the stream does not hold keep their values.
    EXPECT_EQ(target.Visible, true);
    // Entry 11 of Describe has to remain the words joined by '|'; an entry added before it shifts
    // this index.
    EXPECT_EQ(target.Words, before[11].split('|'));
    EXPECT_EQ(target.objectName(), QString()) << "the stored name does not rename the object";
}

QByteArray Replaced(const QByteArray& stream, const QByteArray& from, const QByteArray& to) {
    QByteArray copy = stream;
    return copy.replace(from, to);
}

// Inserts before the two closing zeros, so the property comes last, after valid values for all the
// streamed properties. For a name such as Small the stream then holds it twice, good value first.
QByteArray WithProperty(const QByteArray& property) {
    QByteArray stream = TinyStream();
    return stream.insert(stream.size() - 2, property);
}

TEST(ComponentStream, RefusesDamagedAndForeignStreamsAndLeavesTheObjectAsItWas) {
    // Every 01 opens a list inside the one before, which makes 20 levels.
    QByteArray deep = S("Ascii") + QByteArray(20, '\x01');
    QByteArray longList = S("Ascii") + H("01");
    // One item more than the limit, each an empty byte string.
    for (int i = 0; i < kMaxStreamListItems + 1; ++i)
        longList += H("06 00");
    longList += H("00");
    // The out-of-range integer is 2^32, whose low 32 bits are zero, so cutting it down to an int
    // would give a plausible 0. The negative length is -1 as a signed 32-bit number.
    const std::pair<const char*, QByteArray> cases[] = {
        {"signature", Replaced(TinyStream(), "TPF0", "TPF1")},
        {"class", Replaced(TinyStream(), S("TTiny"), S("TOther"))},
        {"unknown property", WithProperty(S("Nope") + H("02 01"))},
        {"event property", WithProperty(S("OnChange") + H("07") + S("FormClick"))},
        {"objectName", WithProperty(S("objectName") + H("06 01 78"))},
        {"string for an integer", WithProperty(S("Small") + H("06 01 61"))},
        {"integer out of range", WithProperty(S("Small") + H("13 0000000001000000"))},
        {"unknown enumeration value", WithProperty(S("Align") + H("07") + S("alNowhere"))},
        {"unknown set element", WithProperty(S("Style") + H("0B") + S("fsShadow") + H("00"))},
        {"integer for a Boolean", WithProperty(S("On") + H("02 01"))},
        {"system colour", WithProperty(S("Named") + H("07") + S("clWindow"))},
        {"colour number out of range", WithProperty(S("Named") + H("04 050000FF"))},
        {"unknown cursor", WithProperty(S("DragCursor") + H("07") + S("crNothing"))},
        {"huge string length", WithProperty(S("Ascii") + H("0C FFFFFF7F"))},
        {"negative string length", WithProperty(S("Ascii") + H("12 FFFFFFFF"))},
        {"unknown value type", WithProperty(S("Small") + H("30"))},
        {"lists nested too deeply", WithProperty(deep)},
        {"list too long", WithProperty(longList)},
        {"child component", Replaced(TinyStream(), H("00 00"), H("00") + S("TTiny") + S("Child") + H("00 00 00"))},
    };
    for (const auto& [what, stream] : cases) {
        TTiny tiny;
        // The streams built from TinyStream hold a valid Small of 5 ahead of the damage. If the
        // reader applied values as it went, 77 would be lost and the comparison below would fail.
        tiny.Small = 77;
        const QByteArray before = ComponentStreamOf(tiny);
        QString error;
        EXPECT_FALSE(ReadComponentStream(stream, tiny, &error)) << what;
        EXPECT_FALSE(error.isEmpty()) << what;
        EXPECT_EQ(ComponentStreamOf(tiny), before) << what;
    }
}

TEST(ComponentStream, EveryTruncatedStreamIsRefused) {
    TSampleScheme written;
    written.Fill();
    const QByteArray stream = ComponentStreamOf(written);
    // Stops one short of the full size, so even a stream lacking just its last closing zero has to
    // be refused.
    for (qsizetype length = 0; length < stream.size(); ++length) {
        TSampleScheme target;
        const QStringList before = target.Describe();
        EXPECT_FALSE(ReadComponentStream(stream.left(length), target)) << length;
        EXPECT_EQ(target.Describe(), before) << length;
    }
}

TEST(ComponentStream, ReadingFromADeviceLeavesItAfterTheComponent) {
    TTiny tiny;
    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    // The bytes in front show that a component may start anywhere in a device; those behind it
    // show that the reader takes nothing past the closing zeros.
    buffer.write("xx");
    WriteComponentStream(buffer, tiny);
    buffer.write("tail");
    buffer.seek(2);
    ASSERT_TRUE(ReadComponentStream(buffer, tiny));
    EXPECT_EQ(buffer.readAll(), "tail");
}

} // namespace

#include "ComponentStreamTest.moc"
