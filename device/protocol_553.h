/*
 * Declares the MouseProtocol for "553" controllers, which keep no profile images: each override
 * sends commands of their own set, and the ProfileImages arguments go unused by the
 * implementation.
 */
#pragma once

#include "mouse_protocol.h"

// The "553" controllers: every setting is a command of their own set; the
// option bytes carry the recoil direction and the event-report bit.
class Protocol553 final : public MouseProtocol
{
public:
    using MouseProtocol::MouseProtocol;

    bool hasProfileImages() const override { return false; }
    QString icType() const override;
    const KeyMatrixDialect &keyMatrixDialect() const override { return kKeyMatrixDialect553; }

    void setReportRate(uchar rate) override;
    void selectDpiStage(uchar stage) override;
    int readDpiStage() override;
    // The stages past table.count are filled with an unused-stage marker before the block goes
    // out.
    void setDpiTable(const DpiTable &table, ProfileImages &images) override;

    void setKeyMatrix(int number, const QByteArray &matrix) override;
    void selectKeyMatrix(int number) override;
    // Beginning a recoil upload does nothing; ending it sends SetCurrentKeyMatrix with 1 directly,
    // whereas selectKeyMatrix(1) would send 0.
    void beginRecoilMatrices(std::optional<uchar> matricesInUse, ProfileImages &images) override;
    void endRecoilMatrices() override;
    void setMacro(int slot, const QByteArray &block) override;

    void setLightingEffect(const LightingEffect &effect, const LightingVariant &variant,
                           ProfileImages &images) override;
    void setColours(uchar type, const QByteArray &colours, const LightingVariant &variant,
                    ProfileImages &images) override;
    void setRecoil(int slot, const RecoilValues &values, ProfileImages &images) override;

    void enableEventReports() override;
};
