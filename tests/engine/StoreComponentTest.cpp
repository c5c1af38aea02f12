/*
 * Tests how component streams are kept and read back: as numbered hex lines in an INI section, as
 * binary registry values, or as a form stream that replaces a live control. Bytes go through the
 * hex conversion first, then through INI entries, and then whole sample objects make the round
 * trip. Objects are compared by their Describe() lists, taken before and after a read. A refused
 * read must leave the target as it was, so the damage tests check the result and the object
 * together.
 */
#include "engine/StoreComponent.h"

#include "engine/ComponentStream.h"
#include "platform/ProfileIni.h"
#include "platform/Registry.h"
#include "tests/engine/StreamSample.h"

#include <QBuffer>
#include <QFile>
#include <QPointer>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Gives each test its own folder for the INI file and the registry, so nothing stored by one test
// is seen by the next.
class StoreComponent : public testing::Test {
protected:
    QTemporaryDir dir;
    // Built from dir, so it must be declared after it. Only the path is made here; the file
    // appears with the first write.
    QString ini = dir.filePath("export.ini");
    void SetUp() override { SetRegistryFolder(dir.filePath("registry")); }
    // Runs before the members are destroyed, so the registry no longer points at the folder when
    // dir removes it.
    void TearDown() override { SetRegistryFolder(QString()); }

    // Opened without text mode, so the "\r\n" line ends arrive unchanged for the comparison. A
    // missing file reads as empty.
    QByteArray IniText() const {
        QFile file(ini);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    void StoreBytes(const QByteArray& bytes) const {
        QBuffer stream;
        // The data must be set before the buffer is opened, as QBuffer ignores setData while open.
        stream.setData(bytes);
        stream.open(QIODevice::ReadOnly);
        WriteStreamToIni(stream, ini, "Sec", "Obj");
    }
    std::vector<std::string> KeysOf(const char* section) const { return TProfileIniFile(ini).ReadSection(section); }
};

// The generator is not seeded here, so each run tests other bytes and a failing set does not come
// back by itself.
QByteArray RandomBytes(int count) {
    QByteArray bytes(count, '\0');
    for (char& b : bytes)
        b = static_cast<char>(QRandomGenerator::global()->bounded(256));
    return bytes;
}

std::vector<std::string> HexLinesOf(const QByteArray& bytes) {
    QBuffer stream;
    stream.setData(bytes);
    stream.open(QIODevice::ReadOnly);
    // Starts with a line already present, to show that StreamToHexLines replaces the contents and
    // does not append, even for an empty stream.
    std::vector<std::string> lines{"left over"};
    StreamToHexLines(stream, lines);
    return lines;
}

TEST_F(StoreComponent, HexLinesAreThoseOfXxd) {
    const QString xxd = QStandardPaths::findExecutable("xxd");
    // Skipping leaves the whole test, so the check of the empty stream at its end is not made
    // either.
    if (xxd.isEmpty())
        GTEST_SKIP() << "xxd is not installed";
    // The sizes lie around the 32 bytes of a line: 32 fill one line exactly and 33 start a second
    // one with two digits.
    for (const int size : {1, 31, 32, 33, 100, 1000}) {
        const QByteArray bytes = RandomBytes(size);
        QProcess process;
        process.start(xxd, {"-p", "-u", "-c", "32"});
        process.write(bytes);
        // xxd reads until its input ends; without this it would go on waiting and waitForFinished
        // would fail.
        process.closeWriteChannel();
        ASSERT_TRUE(process.waitForFinished());
        std::vector<std::string> expected;
        // Trimming removes the last newline, which would otherwise add an empty line to the
        // expected ones.
        for (const QByteArray& line : process.readAllStandardOutput().trimmed().split('\n'))
            expected.push_back(line.toStdString());
        EXPECT_EQ(HexLinesOf(bytes), expected) << size;
    }
    EXPECT_TRUE(HexLinesOf(QByteArray()).empty());
}

TEST_F(StoreComponent, HexLinesTurnBackIntoBytes) {
    struct Case {
        std::vector<std::string> lines;
        QByteArray bytes;
        bool intact;
    };
    // A pair with a bad digit becomes a zero byte and the result is false, but the bytes after it
    // are still written: "ZZ41" gives 00 41. The lengths are spelled out because some of the bytes
    // are NULs.
    const Case cases[] = {
        {{"0A1b", "FF"}, QByteArray("\x0A\x1B\xFF", 3), true},
        {{"ABC"}, QByteArray("\xAB\x0C", 2), true}, // a last single digit stands alone
        {{"ZZ41"}, QByteArray("\x00\x41", 2), false},
        {{"4 "}, QByteArray("\x00", 1), false},
        {{}, QByteArray(), true},
    };
    for (const Case& c : cases) {
        QBuffer stream;
        stream.open(QIODevice::ReadWrite);
        // Leaves the position at 1, so the test can tell appending from overwriting.
        stream.write("x");
        EXPECT_EQ(HexLinesToStream(c.lines, stream), c.intact);
        EXPECT_EQ(stream.data(), "x" + c.bytes); // appended at the position
    }
}

TEST_F(StoreComponent, A33ByteStreamTakesTwoLines) {
    QByteArray bytes(33, '\0');
    for (int i = 0; i < 33; ++i)
        bytes[i] = static_cast<char>(i * 8);
    // The last byte is 32 * 8 = 256, which wraps to 00 and stands alone on the second line; the
    // first line ends with 31 * 8 = F8.
    StoreBytes(bytes);
    EXPECT_EQ(IniText(), "[Sec]\r\nObj_c=2\r\n"
                         "Obj_d0=0008101820283038404850586068707880889098A0A8B0B8C0C8D0D8E0E8F0F8\r\n"
                         "Obj_d1=00\r\n");
    QBuffer read;
    read.open(QIODevice::ReadWrite);
    // Section and name are given in small letters, so the lookup must ignore case.
    ASSERT_TRUE(ReadStreamFromIni(read, ini, "sec", "obj"));
    EXPECT_EQ(read.data(), bytes);
}

TEST_F(StoreComponent, StaleLinesGoAndAnEmptyStreamRemovesTheEntry) {
    TProfileIniFile(ini).WriteString("Sec", "Other", "kept");
    StoreBytes(RandomBytes(50 * 32));
    TProfileIniFile(ini).WriteString("Sec", "Obj_d77", "left by something else");
    StoreBytes(RandomBytes(40 * 32));
    std::vector<std::string> expected{"Other", "Obj_c"};
    for (int n = 0; n < 40; ++n)
        expected.push_back("Obj_d" + std::to_string(n));
    EXPECT_EQ(KeysOf("Sec"), expected);
    EXPECT_EQ(TProfileIniFile(ini).ReadString("Sec", "Obj_c", ""), "40");
    // Storing no bytes removes the count and the lines, but not the section's other key.
    StoreBytes(QByteArray());
    EXPECT_EQ(KeysOf("Sec"), std::vector<std::string>{"Other"});
}

TEST_F(StoreComponent, NothingStoredLeavesTheObjectAsItWas) {
    // The empty string comes first and means that no count is written at all; from the second
    // round on the key exists. None of these counts is an error, so the read returns true.
    for (const char* count : {"", "0", "-3", "abc"}) {
        if (*count)
            TProfileIniFile(ini).WriteString("Sec", "Obj_c", count);
        TSampleScheme scheme;
        const QStringList before = scheme.Describe();
        EXPECT_TRUE(scheme.ReadIni(ini, "Sec", "Obj")) << count;
        EXPECT_EQ(scheme.Describe(), before) << count;
    }
    TSampleScheme scheme;
    EXPECT_TRUE(scheme.ReadReg("\\Software\\Morva\\Quillet", "MAIN", "Nothing"));
    EXPECT_TRUE(TRegistry().KeyExists("\\Software\\Morva\\Quillet\\MAIN")) << "reading makes the keys";
}

TEST_F(StoreComponent, AnObjectRoundTripsThroughIniAndRegistry) {
    TSampleScheme written;
    written.setObjectName("SQLFountain1");
    written.Fill();
    written.WriteIni(ini, "Fountain", "Fountain");
    written.WriteReg("\\Software\\Morva\\Quillet", "MAIN", "SQLFountain1");

    // Two fresh objects, so that one way of storing cannot hide a loss in the other.
    TSampleScheme fromIni, fromRegistry;
    ASSERT_TRUE(fromIni.ReadIni(ini, "Fountain", "Fountain"));
    ASSERT_TRUE(fromRegistry.ReadReg("\\Software\\Morva\\Quillet", "MAIN", "SQLFountain1"));
    EXPECT_EQ(fromIni.Describe(), written.Describe());
    EXPECT_EQ(fromRegistry.Describe(), written.Describe());

    TRegistry registry;
    ASSERT_TRUE(registry.OpenKey("\\Software\\Morva\\Quillet\\MAIN", false));
    // The registry holds the component stream itself, without the hex form used in the INI file.
    EXPECT_EQ(registry.ReadBinaryData("SQLFountain1"), ComponentStreamOf(written)) << "the bytes unchanged";
}

TEST_F(StoreComponent, TagIsStoredOnlyWhenItIsNotZero) {
    TSampleScheme scheme;
    EXPECT_FALSE(ComponentStreamOf(scheme).contains("\x03Tag"));
    scheme.SetTag(20);
    // The name is preceded by its length, 3, and the value 20 is the byte 0x14 at the end.
    EXPECT_TRUE(ComponentStreamOf(scheme).contains("\x03Tag\x02\x14"));
}

TEST_F(StoreComponent, DamagedIniEntriesAreRefusedAndLeaveTheObjectAsItWas) {
    TSampleScheme good;
    good.Fill();
    QByteArray foreign = ComponentStreamOf(good);
    // Writes a whole entry before each edit, so every case starts from good data and has just its
    // own damage.
    const auto damage = [&](const std::function<void(TProfileIniFile&)>& edit) {
        good.WriteIni(ini, "Sec", "Obj");
        TProfileIniFile file(ini);
        edit(file);
    };
    const auto setLine = [](int n, const std::string& text) {
        // Captured by value because the returned function runs after the arguments of setLine are
        // gone.
        return [=](TProfileIniFile& file) { file.WriteString("Sec", "Obj_d" + std::to_string(n), text); };
    };
    const auto setCount = [](const std::string& count) {
        return [=](TProfileIniFile& file) { file.WriteString("Sec", "Obj_c", count); };
    };
    const auto storeStream = [&](const QByteArray& stream) {
        // Replaces the good entry with well-formed hex of a changed stream, so the refusal must
        // come from reading the component and not from the lines.
        return [&, stream](TProfileIniFile&) { StoreBytes(stream); };
    };
    // The replaced names keep their length, so the length byte before them stays right and only
    // the name is wrong. "\x05" is split from "Count" because C is a hex digit and would join the
    // escape. The huge count does not fit in 32 bits.
    const std::pair<const char*, std::function<void(TProfileIniFile&)>> cases[] = {
        {"bad hex", setLine(1, std::string(64, 'G'))},
        {"missing line", [](TProfileIniFile& file) { file.DeleteKey("Sec", "Obj_d2"); }},
        {"count past the lines", setCount("1000")},
        {"truncated", setCount("3")},
        {"huge count", setCount("99999999999")},
        {"count over the bound", setCount(std::to_string(kMaxStreamHexLines + 1))},
        {"wrong class", storeStream(QByteArray(foreign).replace("TSampleScheme", "TSampleSchemX"))},
        {"unknown property", storeStream(QByteArray(foreign).replace("\x05" "Count", "\x05" "Cxunt"))},
    };
    for (const auto& [what, edit] : cases) {
        damage(edit);
        TSampleScheme target;
        const QStringList before = target.Describe();
        EXPECT_FALSE(target.ReadIni(ini, "Sec", "Obj")) << what;
        EXPECT_EQ(target.Describe(), before) << what;
    }
}

TEST_F(StoreComponent, DamagedRegistryValuesAreRefused) {
    TSampleScheme good;
    good.Fill();
    TRegistry registry;
    ASSERT_TRUE(registry.OpenKey("\\Root\\Key", true));
    registry.WriteString("AsText", "not binary");
    // Only the last byte is missing, so the value has the right type and a good beginning.
    registry.WriteBinaryData("Truncated", ComponentStreamOf(good).chopped(1));
    for (const char* name : {"AsText", "Truncated"}) {
        TSampleScheme target;
        const QStringList before = target.Describe();
        EXPECT_FALSE(target.ReadReg("\\Root", "Key", name)) << name;
        EXPECT_EQ(target.Describe(), before) << name;
    }
}

// Unlike the INI form, where an empty stream removes the entry, the registry keeps a binary value
// of size zero.
TEST_F(StoreComponent, AnEmptyStreamStoresAnEmptyRegistryValue) {
    QBuffer empty;
    empty.open(QIODevice::ReadOnly);
    WriteStreamToRegistry(empty, "\\Root", "Key", "Empty");
    TRegistry registry;
    ASSERT_TRUE(registry.OpenKey("\\Root\\Key", false));
    EXPECT_EQ(registry.GetDataType("Empty"), TRegDataType::rdBinary);
    EXPECT_TRUE(registry.ReadBinaryData("Empty").isEmpty());
}

// Adds a live tree of form, scheme and color, linked by QObject parents. The form owns the rest,
// so a control replaced by a read is simply another child of it. After a successful read, original
// and child point to deleted objects.
class StoredControl : public StoreComponent {
protected:
    QObject form;
    TSampleScheme* original = new TSampleScheme(&form);
    TSampleColor* child = new TSampleColor(original);

    void SetUp() override {
        // The base sets up the registry folder. The classes are registered next, because reading a
        // control has to create objects from the class names in the stream.
        StoreComponent::SetUp();
        RegisterComponentClass<TSampleScheme>();
        RegisterComponentClass<TSampleColor>();
        original->setObjectName("Scheme1");
        original->Fill();
        child->setObjectName("Child1");
        child->Color = QColor(1, 2, 3);
    }

    // Returns the caller's buffer so that it can be filled, opened and passed on in one
    // expression; the buffer must outlive the read.
    static QBuffer* Opened(QBuffer& buffer, const QByteArray& bytes) {
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        return &buffer;
    }
};

TEST_F(StoredControl, IsReplacedByItsStoredCopy) {
    QBuffer stream;
    stream.open(QIODevice::ReadWrite);
    WriteFormToStream(*original, stream);
    EXPECT_TRUE(stream.data().endsWith(QByteArray(3, '\0'))) << "properties, children and the list end";
    const QStringList stored = original->Describe();
    // Changed after storing, so the comparison with the stored description shows that the values
    // come from the stream.
    original->Count = 1;
    // Writing left the position at the end, where there is nothing to read.
    stream.seek(0);
    QObject* control = original;
    // QPointer becomes null when its object is deleted, which shows that the old control is gone
    // without touching it.
    QPointer<QObject> old(original);
    ASSERT_TRUE(ReadControlFromStream(stream, control));
    EXPECT_TRUE(old.isNull());
    auto* copy = qobject_cast<TSampleScheme*>(control);
    ASSERT_NE(copy, nullptr);
    // The copy must take the old control's place under the same form, and its child is rebuilt
    // with it.
    EXPECT_EQ(copy->parent(), &form);
    EXPECT_EQ(copy->objectName(), "Scheme1");
    EXPECT_EQ(copy->Describe(), stored);
    auto* childCopy = copy->findChild<TSampleColor*>("Child1");
    ASSERT_NE(childCopy, nullptr);
    EXPECT_EQ(childCopy->Color, QColor(1, 2, 3));
}

TEST_F(StoredControl, AStreamWithoutListEndIsReadAsWell) {
    const QStringList stored = original->Describe();
    QBuffer stream;
    QObject* control = original;
    // A component stream without the list of children is enough to replace the control.
    ASSERT_TRUE(ReadControlFromStream(*Opened(stream, ComponentStreamOf(*original)), control));
    auto* copy = qobject_cast<TSampleScheme*>(control);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Describe(), stored);
    EXPECT_EQ(copy->objectName(), "Scheme1");
    // One child means that the old control was removed and not just joined by the copy.
    EXPECT_EQ(form.children().size(), 1);
}

TEST_F(StoredControl, AnUnreadableStreamKeepsTheControlAndItsNames) {
    auto* plain = new QObject(original);
    plain->setObjectName("Plain"); // a class no stream may make
    // Taken while the plain object is still a child; it is deleted next, so the good stream and
    // the later counts do not include it.
    const QByteArray withPlain = FormStreamOf(*original);
    delete plain;
    const QByteArray good = FormStreamOf(*original);
    const std::pair<const char*, QByteArray> cases[] = {
        {"truncated", good.left(good.size() / 2)},
        {"class that is not made from streams", withPlain},
        {"another top class", FormStreamOf(*child)},
        {"no component", QByteArray("TPF0\0", 5)},
    };
    for (const auto& [what, bytes] : cases) {
        QBuffer stream;
        QObject* control = original;
        // All cases share one original, which is possible because a failed read must neither
        // delete nor rename it. The child counts show that no half-made copy stays under the form.
        EXPECT_FALSE(ReadControlFromStream(*Opened(stream, bytes), control)) << what;
        EXPECT_EQ(control, original) << what;
        EXPECT_EQ(original->objectName(), "Scheme1") << what;
        EXPECT_EQ(child->objectName(), "Child1") << what;
        EXPECT_EQ(form.children().size(), 1) << what;
        EXPECT_EQ(original->children().size(), 1) << what;
    }
}

} // namespace
