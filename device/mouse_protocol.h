#pragma once

#include "key_matrix_dialect.h"

#include <QByteArray>
#include <QString>
#include <QVariantList>

#include <array>
#include <memory>
#include <optional>

class Hid_Thread;
class ProfileImages;

// DPI stages of one upload: the eight stage bytes, how many stages are in
// use and, for sensors with nine-bit values, the mask of stages whose value
// needs the ninth bit.
struct DpiTable
{
    std::array<uchar, 8> stages{};
    int count = 1;
    std::optional<uchar> highBitMask;
};

// One lighting effect: mode and two parameters.
struct LightingEffect
{
    uchar mode = 0;
    uchar a = 0;
    uchar b = 0;
};

// Which lighting the mouse has.
struct LightingVariant
{
    bool colourful = false;
    bool chip55328 = false;
};

// The recoil values of one gun slot as the mouse takes them.
struct RecoilValues
{
    uchar times = 0;
    uchar x = 0;
    uchar y = 0;
};

// What the program asks of a mouse. One implementation per controller
// family, chosen once when a mouse is accepted; each carries the requests
// out with the rows of its command set (and, where the family keeps
// settings in profile images, through those images).
class MouseProtocol
{
public:
    explicit MouseProtocol(Hid_Thread &link) : m_link(link) {}
    virtual ~MouseProtocol() = default;
    MouseProtocol(const MouseProtocol &) = delete;
    MouseProtocol &operator=(const MouseProtocol &) = delete;

    // The protocol of the controller family named by "mouse/icType": "560"
    // selects that family, anything else the "553" one.
    static std::unique_ptr<MouseProtocol> forIcType(const QString &icType, Hid_Thread &link);
    // The family an icType names: "560" or "553".
    static QString familyOf(const QString &icType);

    // ---- capabilities ----
    // The mouse keeps its settings in profile images read from it.
    virtual bool hasProfileImages() const = 0;
    // The family of the protocol, "553" or "560".
    virtual QString icType() const = 0;
    // How the key matrices spell family-specific entries.
    virtual const KeyMatrixDialect &keyMatrixDialect() const = 0;

    // ---- settings ----
    virtual void setReportRate(uchar rate) = 0;
    // Stage 1..8.
    virtual void selectDpiStage(uchar stage) = 0;
    // The stage the mouse is in; 0 when the read fails.
    virtual int readDpiStage() = 0;
    virtual void setDpiTable(const DpiTable &table, ProfileImages &images) = 0;

    // Key matrix 1..4 (64 bytes).
    virtual void setKeyMatrix(int number, const QByteArray &matrix) = 0;
    // Makes key matrix 1..4 the one in use.
    virtual void selectKeyMatrix(int number) = 0;
    // Before the matrices of a recoil upload: the mask of matrices in use.
    virtual void beginRecoilMatrices(std::optional<uchar> matricesInUse, ProfileImages &images) = 0;
    // After the matrices of a recoil upload: back to the normal matrix.
    virtual void endRecoilMatrices() = 0;
    // Macro slot 1..12 (128 bytes).
    virtual void setMacro(int slot, const QByteArray &block) = 0;

    virtual void setLightingEffect(const LightingEffect &effect, const LightingVariant &variant,
                                   ProfileImages &images) = 0;
    // 24 bytes: colours 1..8, red, green, blue each.
    virtual void setColours(uchar type, const QByteArray &colours, const LightingVariant &variant,
                            ProfileImages &images) = 0;
    // Gun slot 1..3.
    virtual void setRecoil(int slot, const RecoilValues &values, ProfileImages &images) = 0;

    // ---- profiles ----
    // Makes a profile of the device the current one (families without
    // device profiles ignore it).
    virtual void selectProfile(int profile);
    // The device's current profile; 0 when the read fails.
    virtual int readCurrentProfile();
    // The profile images read on acceptance of the mouse.
    virtual void readImagesOnConnection(ProfileImages &images);
    // Image numbers outside 0..4 are ignored; an image never read whole from
    // the device is not sent.
    virtual void readProfileImage(ProfileImages &images, uint number);
    virtual void sendProfileImage(ProfileImages &images, uint number);

    // ---- option bytes (the same command on both families) ----
    void setOptionBytes(uchar byte1, uchar byte2, uchar byte3, uchar byte4);
    // Four ints; they start at 0, so a failed read gives zeros.
    QVariantList readOptionBytes();
    // Sets the bit that makes the mouse report its own DPI switches; when
    // the option read fails nothing is written back.
    virtual void enableEventReports() = 0;

protected:
    // The owner's cached "mouse/isGun".
    bool isGunMouse() const;

    Hid_Thread &m_link;
};
