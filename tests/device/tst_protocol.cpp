// The protocol of each controller family: every request, plain and encoded,
// report lengths 32 and 64, must reach the virtual mouse as the command
// reports and data blocks worked out by hand (for "560", the profile images
// with the settings at their places); together the cases of a family send
// every row of its command set.

#include "command_bytes.h"
#include "mouse_protocol.h"
#include "profile_images.h"

#include <QtTest>

#include <functional>
#include <set>

namespace {

// One command as the mouse must receive it: plain command report (checksum
// included) and the data block that follows.
struct Expected
{
    // Plain report as built before any encoding; check() passes it through wireCommand with the
    // row's encoding and the fixture's code, so one expectation serves both plain and encoded
    // rows.
    QByteArray command;
    // Split by check() into reports of the row's report length and expected right after the
    // command; cases with no data leave it empty.
    QByteArray block;
};

using Request = std::function<void(MouseProtocol &, ProfileImages &)>;

// One table row, run by check() four times: plain and encoded, each at report lengths 32 and 64.
struct ProtocolCase
{
    // Start of the QTest row name, e.g. "macro enc rl64", so it must tell the cases of one family
    // apart.
    const char *name;
    // Copied to the fixture's owner before connecting; on "560" it changes how many commands a
    // request sends, e.g. report rate once instead of four times.
    bool gun;
    // Set on the virtual mouse after connect() and just before the request.
    QByteArray optionBytes; // the mouse's option bytes before the request (empty: as it starts)
    // Receives the connected protocol and the images check() prepared; it may itself compare
    // results or expect log messages.
    Request request;
    // Order matters: sent traffic is compared as a list, so an empty list demands that the request
    // send nothing at all.
    QList<Expected> expected;
};

// Profile image n as the tests start it: read whole, holding a pattern.
QByteArray startImage(int number)
{
    // The second pattern argument grows with the image number (0x11 for image 0, 0x22 for image
    // 1), so the start images differ from one another.
    return pattern(ProfileImages::kSize, 0x11 * (number + 1));
}

// startImage(number) with bytes replaced at offsets.
QByteArray editedImage(int number, const QList<std::pair<int, QByteArray>> &edits)
{
    // Each edit overwrites exactly bytes.size() bytes, so the image keeps its length; e.g. {71,
    // hex("054007")} replaces bytes 71 to 73 only.
    QByteArray image = startImage(number);
    for (const auto &[offset, bytes] : edits)
        image.replace(offset, bytes.size(), bytes);
    return image;
}

// Turns the command spellings into bytes, e.g. "01030000000000FB" into eight bytes.
QByteArray hex(const char *text)
{
    return QByteArray::fromHex(text);
}

// The "553" DPI block: stages from the count on carry 0x80.
QByteArray dpiBlock553(const QByteArray &stages, int count)
{
    // Length stays stages.size(): with 8 stages and count 3 the first 3 are kept and the last 5
    // become 0x80; with count 8 the stages pass unchanged.
    return stages.left(count) + QByteArray(stages.size() - count, char(0x80));
}

// Without highBits the table has no high-bit mask; stages must hold no more bytes than
// table.stages, because std::copy writes into it unchecked.
DpiTable dpiTable(const QByteArray &stages, int count, std::optional<uchar> highBits = {})
{
    DpiTable table;
    std::copy(stages.begin(), stages.end(), table.stages.begin());
    table.count = count;
    table.highBitMask = highBits;
    return table;
}

// Built once, by the lambda run on first use, so a caseIndex stored by family553_data() names the
// same case when family553() looks it up.
const QList<ProtocolCase> &cases553()
{
    static const QList<ProtocolCase> all = [] {
        QList<ProtocolCase> c;
        // The checksum is spelled out here: FB is 0xFF minus the sum of the other bytes (0xFF −
        // (0x01 + 0x03)), so this case checks the checksum without going through withChecksum.
        c.append({"report rate", false, {}, [](MouseProtocol &p, ProfileImages &) { p.setReportRate(3); },
                  {{hex("01030000000000FB"), {}}}});
        // Argument 3 gives 02 02 on this family, while "560" sends the same report for
        // selectKeyMatrix(2).
        c.append({"select key matrix 3 (counted from 0)", false, {},
                  [](MouseProtocol &p, ProfileImages &) { p.selectKeyMatrix(3); },
                  {{withChecksum("02020000000000"), {}}}});
        c.append({"end of the recoil matrices", false, {},
                  [](MouseProtocol &p, ProfileImages &) { p.endRecoilMatrices(); },
                  {{withChecksum("02010000000000"), {}}}});
        c.append({"option bytes", false, {},
                  [](MouseProtocol &p, ProfileImages &) { p.setOptionBytes(1, 2, 3, 0x44); },
                  {{withChecksum("03010203440000"), {}}}});
        // Option bytes are read first (83); the write-back keeps 0A 0B 0C and turns 0x0D into
        // 0x4D, setting bit 0x40 of the fourth byte.
        c.append({"event reports", false, hex("0A0B0C0D"),
                  [](MouseProtocol &p, ProfileImages &) { p.enableEventReports(); },
                  {{withChecksum("83000000000000"), {}}, {withChecksum("030A0B0C4D0000"), {}}}});
        // Third option byte 00: y = 3 goes out unchanged and the last byte is 01 for slot 2.
        c.append({"recoil, y as it is", false, hex("00000000"),
                  [](MouseProtocol &p, ProfileImages &images) { p.setRecoil(2, {1, 2, 3}, images); },
                  {{withChecksum("83000000000000"), {}}, {withChecksum("04000102030100"), {}}}});
        // Third option byte 01: y = 3 goes out as FD (−3 in two's complement) and the last byte is
        // 02 for slot 3.
        c.append({"recoil, y negated", false, hex("00000100"),
                  [](MouseProtocol &p, ProfileImages &images) { p.setRecoil(3, {1, 2, 3}, images); },
                  {{withChecksum("83000000000000"), {}}, {withChecksum("04000102FD0200"), {}}}});
        c.append({"select DPI stage", false, {}, [](MouseProtocol &p, ProfileImages &) { p.selectDpiStage(5); },
                  {{withChecksum("0B050000000000"), {}}}});
        // Only the first three bytes are nonzero, so a single 0C report carries 10 20 30 and no
        // block follows.
        c.append({"55328 colours without colour 8", false, {},
                  [](MouseProtocol &p, ProfileImages &images) {
                      p.setColours(5, hex("102030") + QByteArray(21, '\0'), {false, true}, images);
                  },
                  {{withChecksum("0C102030000000"), {}}}});
        // Once the later colours are nonzero the request becomes a 10H command with a 24-byte
        // block; the third byte 0x18 is that length.
        c.append({"55328 colours with colour 8", false, {},
                  [](MouseProtocol &p, ProfileImages &images) { p.setColours(5, pattern(24, 1), {false, true}, images); },
                  {{withChecksum("10001800000000"), pattern(24, 1)}}});
        c.append({"lighting effect, colourful", false, {},
                  [](MouseProtocol &p, ProfileImages &images) { p.setLightingEffect({1, 2, 3}, {true, false}, images); },
                  {{withChecksum("0D010203000000"), {}}}});
        c.append({"lighting effect, 55328", false, {},
                  [](MouseProtocol &p, ProfileImages &images) { p.setLightingEffect({1, 2, 3}, {false, true}, images); },
                  {{withChecksum("0D010203000000"), {}}}});
        // Plain effect sends the third value 3 as 02; the colourful and 55328 cases above send 01
        // 02 03 unchanged.
        c.append({"lighting effect, plain", false, {},
                  [](MouseProtocol &p, ProfileImages &images) { p.setLightingEffect({1, 2, 3}, {false, false}, images); },
                  {{withChecksum("0D010202000000"), {}}}});
        // Type 2 sends a 4-byte block (length byte 04) and the whole command goes out twice.
        c.append({"colours type 2, twice", false, {},
                  [](MouseProtocol &p, ProfileImages &images) { p.setColours(2, pattern(24, 1), {true, false}, images); },
                  {{withChecksum("10020400000000"), pattern(4, 1)}, {withChecksum("10020400000000"), pattern(4, 1)}}});
        c.append({"colours type 7, twice", false, {},
                  [](MouseProtocol &p, ProfileImages &images) { p.setColours(7, pattern(24, 9), {false, false}, images); },
                  {{withChecksum("10071800000000"), pattern(24, 9)}, {withChecksum("10071800000000"), pattern(24, 9)}}});
        // Stages from the count on go out as 0x80: five of the eight here.
        c.append({"DPI table of 3 stages", false, {},
                  [](MouseProtocol &p, ProfileImages &images) { p.setDpiTable(dpiTable(pattern(8, 2), 3), images); },
                  {{withChecksum("11030800000000"), dpiBlock553(pattern(8, 2), 3)}}});
        // All eight stages pass as given; the 0x03 mask appears nowhere in this family's bytes.
        c.append({"DPI table of 8 stages", false, {},
                  [](MouseProtocol &p, ProfileImages &images) { p.setDpiTable(dpiTable(pattern(8, 2), 8, 0x03), images); },
                  {{withChecksum("11080800000000"), pattern(8, 2)}}});
        // Checksum spelled out as in the report-rate case: 0xFF − (0x12 + 0x01 + 0x40 + 0x08) =
        // 0xA4; 0x40 is the 64-byte block length.
        c.append({"key matrix", false, {}, [](MouseProtocol &p, ProfileImages &) { p.setKeyMatrix(1, pattern(64, 3)); },
                  {{hex("12014008000000A4"), pattern(64, 3)}}});
        // On this family beginning the recoil matrices sends nothing, whatever the mask.
        c.append({"recoil matrices keep no mask", false, {},
                  [](MouseProtocol &p, ProfileImages &images) { p.beginRecoilMatrices(0x0F, images); }, {}});
        c.append({"macro", false, {}, [](MouseProtocol &p, ProfileImages &) { p.setMacro(5, pattern(128, 4)); },
                  {{withChecksum("13058000000000"), pattern(128, 4)}}});
        c.append({"read option bytes", false, {}, [](MouseProtocol &p, ProfileImages &) { p.readOptionBytes(); },
                  {{withChecksum("83000000000000"), {}}}});
        c.append({"read DPI stage", false, {}, [](MouseProtocol &p, ProfileImages &) { p.readDpiStage(); },
                  {{withChecksum("8B000000000000"), {}}}});
        // Every ignoreMessage comes before the call that logs, and QTest fails the case if an
        // announced message never appears; a failing QCOMPARE only returns from this lambda, so
        // check() still compares the traffic, which must stay empty.
        c.append({"no device profiles", false, {},
                  [](MouseProtocol &p, ProfileImages &images) {
                      QTest::ignoreMessage(QtDebugMsg, QRegularExpression("no device profiles"));
                      p.selectProfile(1);
                      QCOMPARE(p.readCurrentProfile(), 0);
                      p.readImagesOnConnection(images);
                      QTest::ignoreMessage(QtDebugMsg, QRegularExpression("no profile images"));
                      p.readProfileImage(images, 1);
                      QTest::ignoreMessage(QtDebugMsg, QRegularExpression("no profile images"));
                      p.sendProfileImage(images, 1);
                  },
                  {}});
        return c;
    }();
    return all;
}

// Built once on first use, like cases553(), so row indices stay valid.
const QList<ProtocolCase> &cases560()
{
    static const QList<ProtocolCase> all = [] {
        QList<ProtocolCase> c;
        // Read with 81; the write-back turns 0x52 into 0x5A (bit 0x08 set) and keeps 6B.
        c.append({"event reports", false, hex("526B"),
                  [](MouseProtocol &p, ProfileImages &) { p.enableEventReports(); },
                  {{withChecksum("81000000000000"), {}}, {withChecksum("015A6B00000000"), {}}}});
        // Same report as endRecoilMatrices() below: 02 01.
        c.append({"select profile", false, {}, [](MouseProtocol &p, ProfileImages &) { p.selectProfile(1); },
                  {{withChecksum("02010000000000"), {}}}});
        c.append({"select key matrix 2 (a profile)", false, {},
                  [](MouseProtocol &p, ProfileImages &) { p.selectKeyMatrix(2); },
                  {{withChecksum("02020000000000"), {}}}});
        c.append({"end of the recoil matrices", false, {},
                  [](MouseProtocol &p, ProfileImages &) { p.endRecoilMatrices(); },
                  {{withChecksum("02010000000000"), {}}}});
        // Without gun the rate goes out four times, the second byte running 01 to 04; with gun
        // only 01 is sent.
        c.append({"report rate", false, {}, [](MouseProtocol &p, ProfileImages &) { p.setReportRate(2); },
                  {{withChecksum("03010200000000"), {}},
                   {withChecksum("03020200000000"), {}},
                   {withChecksum("03030200000000"), {}},
                   {withChecksum("03040200000000"), {}}}});
        c.append({"report rate, gun", true, {}, [](MouseProtocol &p, ProfileImages &) { p.setReportRate(2); },
                  {{withChecksum("03010200000000"), {}}}});
        // Same fan-out as the report rate: four stage commands, or one for a gun.
        c.append({"select DPI stage", false, {}, [](MouseProtocol &p, ProfileImages &) { p.selectDpiStage(3); },
                  {{withChecksum("04010300000000"), {}},
                   {withChecksum("04020300000000"), {}},
                   {withChecksum("04030300000000"), {}},
                   {withChecksum("04040300000000"), {}}}});
        c.append({"select DPI stage, gun", true, {}, [](MouseProtocol &p, ProfileImages &) { p.selectDpiStage(3); },
                  {{withChecksum("04010300000000"), {}}}});
        // Checksum spelled out: 0xFF − (0x0C + 0x01 + 0x80) = 0x72; the image set here replaces
        // image 1's start image and goes out as a 128-byte block.
        c.append({"profile image", false, {},
                  [](MouseProtocol &p, ProfileImages &images) {
                      images.setImage(1, pattern(128, 5));
                      p.sendProfileImage(images, 1);
                  },
                  {{hex("0C01800000000072"), pattern(128, 5)}}});
        // The 64-byte matrix is sent as a 0x80-byte block, its second half zeros.
        c.append({"key matrix", false, {}, [](MouseProtocol &p, ProfileImages &) { p.setKeyMatrix(2, pattern(64, 6)); },
                  {{withChecksum("0D028000000000"), pattern(64, 6) + QByteArray(64, '\0')}}});
        c.append({"macro", false, {}, [](MouseProtocol &p, ProfileImages &) { p.setMacro(3, pattern(128, 7)); },
                  {{withChecksum("0F038000000000"), pattern(128, 7)}}});
        // The virtual mouse answers the 82 read with profile 1.
        c.append({"read current profile", false, {},
                  [](MouseProtocol &p, ProfileImages &) { QCOMPARE(p.readCurrentProfile(), 1); },
                  {{withChecksum("82000000000000"), {}}}});
        c.append({"read DPI stage", false, {}, [](MouseProtocol &p, ProfileImages &) { p.readDpiStage(); },
                  {{withChecksum("84010000000000"), {}}}});
        c.append({"read profile image", false, {},
                  [](MouseProtocol &p, ProfileImages &images) { p.readProfileImage(images, 2); },
                  {{withChecksum("8C020000000000"), {}}}});
        // Without gun, images 0 and 1 are read; a gun reads images 0 to 4.
        c.append({"images read on connection", false, {},
                  [](MouseProtocol &p, ProfileImages &images) { p.readImagesOnConnection(images); },
                  {{withChecksum("8C000000000000"), {}}, {withChecksum("8C010000000000"), {}}}});
        c.append({"images read on connection, gun", true, {},
                  [](MouseProtocol &p, ProfileImages &images) { p.readImagesOnConnection(images); },
                  {{withChecksum("8C000000000000"), {}},
                   {withChecksum("8C010000000000"), {}},
                   {withChecksum("8C020000000000"), {}},
                   {withChecksum("8C030000000000"), {}},
                   {withChecksum("8C040000000000"), {}}}});
        // Settings kept in the profile images.
        c.append({"DPI table, 3389 high bits", false, {},
                  [](MouseProtocol &p, ProfileImages &images) { p.setDpiTable(dpiTable(pattern(8, 2), 3, 0x05), images); },
                  {{withChecksum("0C018000000000"),
                    editedImage(1, {{82, hex("0505") + pattern(8, 2) + pattern(8, 2) + hex("07")}})}}});
        // No mask: each of images 1 to 4 gets the stages twice and FF from offset 84, while
        // offsets 82 and 83 keep the start pattern, unlike the masked case above, where 05 05 sits
        // there.
        c.append({"DPI table, gun", true, {},
                  [](MouseProtocol &p, ProfileImages &images) { p.setDpiTable(dpiTable(pattern(8, 2), 8), images); },
                  {{withChecksum("0C018000000000"), editedImage(1, {{84, pattern(8, 2) + pattern(8, 2) + hex("FF")}})},
                   {withChecksum("0C028000000000"), editedImage(2, {{84, pattern(8, 2) + pattern(8, 2) + hex("FF")}})},
                   {withChecksum("0C038000000000"), editedImage(3, {{84, pattern(8, 2) + pattern(8, 2) + hex("FF")}})},
                   {withChecksum("0C048000000000"), editedImage(4, {{84, pattern(8, 2) + pattern(8, 2) + hex("FF")}})}}});
        // The three values land at offsets 71 to 73 of image 1 unchanged (64 written as 0x40).
        c.append({"lighting effect, colourful", false, {},
                  [](MouseProtocol &p, ProfileImages &images) { p.setLightingEffect({5, 64, 7}, {true, false}, images); },
                  {{withChecksum("0C018000000000"), editedImage(1, {{71, hex("054007")}})}}});
        // Plain changes the third value 1 to 03, whereas the plain gun case below writes 02, in
        // each of images 1 to 4.
        c.append({"lighting effect, plain", false, {},
                  [](MouseProtocol &p, ProfileImages &images) { p.setLightingEffect({2, 3, 1}, {false, false}, images); },
                  {{withChecksum("0C018000000000"), editedImage(1, {{71, hex("020303")}})}}});
        c.append({"lighting effect, plain gun", true, {},
                  [](MouseProtocol &p, ProfileImages &images) { p.setLightingEffect({2, 3, 1}, {false, false}, images); },
                  {{withChecksum("0C018000000000"), editedImage(1, {{71, hex("020302")}})},
                   {withChecksum("0C028000000000"), editedImage(2, {{71, hex("020302")}})},
                   {withChecksum("0C038000000000"), editedImage(3, {{71, hex("020302")}})},
                   {withChecksum("0C048000000000"), editedImage(4, {{71, hex("020302")}})}}});
        // Colourful colours go to image 0 at offset 24; plain ones, below, go to image 1 at offset
        // 104.
        c.append({"colours, colourful", false, {},
                  [](MouseProtocol &p, ProfileImages &images) { p.setColours(0, pattern(24, 9), {true, false}, images); },
                  {{withChecksum("0C008000000000"), editedImage(0, {{24, pattern(24, 9)}})}}});
        c.append({"colours, plain", false, {},
                  [](MouseProtocol &p, ProfileImages &images) { p.setColours(0, pattern(24, 9), {false, false}, images); },
                  {{withChecksum("0C018000000000"), editedImage(1, {{104, pattern(24, 9)}})}}});
        // Slot 2 edits image 3: byte 65, set to FF beforehand, comes back as FB (bit 0x04
        // cleared), and F0 01 02 03 is written from offset 78.
        c.append({"recoil of gun slot 2", true, {},
                  [](MouseProtocol &p, ProfileImages &images) {
                      images.setByteAt(3, 65, 0xFF);
                      p.setRecoil(2, {1, 2, 3}, images);
                  },
                  {{withChecksum("0C038000000000"),
                    editedImage(3, {{65, hex("FB")}, {78, hex("F0010203")}})}}});
        // A gun writes the mask 0F at offset 2 of image 0 and sends that image; with no mask,
        // image 0 goes out as it started.
        c.append({"recoil matrices in use", true, {},
                  [](MouseProtocol &p, ProfileImages &images) { p.beginRecoilMatrices(0x0F, images); },
                  {{withChecksum("0C008000000000"), editedImage(0, {{2, hex("0F")}})}}});
        c.append({"recoil matrices, no mask", true, {},
                  [](MouseProtocol &p, ProfileImages &images) { p.beginRecoilMatrices(std::nullopt, images); },
                  {{withChecksum("0C008000000000"), startImage(0)}}});
        return c;
    }();
    return all;
}

// Rows carry the case index, resolved against the same static list in the test function; each case
// gives four rows.
void addRows(const QList<ProtocolCase> &cases)
{
    QTest::addColumn<int>("caseIndex");
    QTest::addColumn<bool>("encoded");
    QTest::addColumn<int>("reportLength");
    for (int i = 0; i < cases.size(); ++i)
        for (bool encoded : {false, true})
            for (int length : {32, 64})
                QTest::addRow("%s %s rl%d", cases.at(i).name, encoded ? "enc" : "plain", length)
                    << i << encoded << length;
}

// Runs one case on a mouse of the family and compares what the mouse
// received with the expected commands and blocks.
void check(const QString &family, const ProtocolCase &c, bool encoded, int reportLength)
{
    // The same code configures the mouse and builds the expected encoded commands, so changing one
    // without the other breaks every encoded row.
    const QString sCode = QStringLiteral("9xQ#2a");
    LinkFixture f(mouseConfig(family, encoded, reportLength, sCode));
    // Must be set before connect() for the mouse's owner to see it.
    f.owner.gun = c.gun;
    QVERIFY(f.connect());
    if (!c.optionBytes.isEmpty())
        f.mouse->setOptionBytes(c.optionBytes);
    // Ensures the connection picked the protocol of the family under test before the request runs.
    QVERIFY(f.hid.protocol());
    QCOMPARE(f.hid.protocol()->icType(), family);

    // Every image holds its start image and is marked read whole; the settings cases of "560"
    // build their expected blocks from these same start images.
    ProfileImages images;
    for (int n = 0; n < ProfileImages::kCount; ++n) {
        images.setImage(n, startImage(n));
        images.setReadWhole(n, true);
    }
    c.request(*f.hid.protocol(), images);

    QList<QByteArray> expected;
    // Each command is followed by its block's reports, in case order.
    for (const Expected &e : c.expected) {
        expected << wireCommand(e.command, encoded, sCode);
        expected << blockReports(e.block, reportLength);
    }
    QList<QByteArray> sent;
    for (const TrafficRecord &record : f.sentToDevice())
        sent << record.bytes;
    // List comparison checks count and order, so an extra, missing or reordered report fails.
    QCOMPARE(sent, expected);
    // After the request the link must be ready again and have no handle left open.
    QVERIFY(f.hid.isReady());
    QCOMPARE(f.backend.openHandleCount(), 0);
}

// Every row of a command set is sent by some case (the handshake's 00H, whose
// challenge is random, is the connection tests' own).
void checkCoverage(const QList<ProtocolCase> &cases, const auto &rows)
{
    // Only expected commands are counted; check() makes them equal to what was sent, so coverage
    // holds once every row passes.
    std::set<uchar> sent;
    for (const ProtocolCase &c : cases)
        for (const Expected &e : c.expected)
            sent.insert(uchar(e.command.at(0)));
    for (const CommandSpec *row : rows) {
        if (row == &Commands553::GetSecrecyCode)
            continue;
        // The command code must occur as the first byte of at least one expected command; the
        // failure text names the missing row.
        QVERIFY2(sent.count(row->code), qPrintable(QStringLiteral("no case sends %1").arg(row->failureText)));
    }
}

} // namespace

class TestProtocol : public QObject
{
    Q_OBJECT

private slots:
    void family553_data() { addRows(cases553()); }
    void family553()
    {
        QFETCH(int, caseIndex);
        QFETCH(bool, encoded);
        QFETCH(int, reportLength);
        check(QStringLiteral("553"), cases553().at(caseIndex), encoded, reportLength);
    }
    void family560_data() { addRows(cases560()); }
    void family560()
    {
        QFETCH(int, caseIndex);
        QFETCH(bool, encoded);
        QFETCH(int, reportLength);
        check(QStringLiteral("560"), cases560().at(caseIndex), encoded, reportLength);
    }
    // Needs no device: it inspects only the case tables and the command sets.
    void everyRowIsSent()
    {
        checkCoverage(cases553(), Commands553::all);
        checkCoverage(cases560(), Commands560::all);
    }
};

// Runs the test object without a GUI application.
QTEST_GUILESS_MAIN(TestProtocol)
#include "tst_protocol.moc"
