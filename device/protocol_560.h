#pragma once

#include "mouse_protocol.h"

// The "560" controllers: report rate and DPI stage per sub-index, device
// profiles, and the DPI table, lighting and recoil data kept in profile
// images (laid out as ProfileImageMap says) that go back to the mouse whole.
class Protocol560 final : public MouseProtocol
{
public:
    using MouseProtocol::MouseProtocol;

    bool hasProfileImages() const override { return true; }
    QString icType() const override;
    const KeyMatrixDialect &keyMatrixDialect() const override { return kKeyMatrixDialect560; }

    void setReportRate(uchar rate) override;
    void selectDpiStage(uchar stage) override;
    int readDpiStage() override;
    void setDpiTable(const DpiTable &table, ProfileImages &images) override;

    void setKeyMatrix(int number, const QByteArray &matrix) override;
    void selectKeyMatrix(int number) override;
    void beginRecoilMatrices(std::optional<uchar> matricesInUse, ProfileImages &images) override;
    void endRecoilMatrices() override;
    void setMacro(int slot, const QByteArray &block) override;

    void setLightingEffect(const LightingEffect &effect, const LightingVariant &variant,
                           ProfileImages &images) override;
    void setColours(uchar type, const QByteArray &colours, const LightingVariant &variant,
                    ProfileImages &images) override;
    void setRecoil(int slot, const RecoilValues &values, ProfileImages &images) override;

    void selectProfile(int profile) override;
    int readCurrentProfile() override;
    void readImagesOnConnection(ProfileImages &images) override;
    void readProfileImage(ProfileImages &images, uint number) override;
    void sendProfileImage(ProfileImages &images, uint number) override;

    void enableEventReports() override;

private:
    // Images 1..4 on gun mice, image 1 alone otherwise.
    void sendSettingsImages(ProfileImages &images);
};
