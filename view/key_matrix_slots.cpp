// The view's slots over key matrices: store the button assignments of the
// current profile, encode them and upload them with the recoil matrices.
#include "my_qquick_view.h"

#include "device/hid_thread.h"
#include "key_matrix_encoder.h"
#include "store/config_store.h"

#include <QDebug>

namespace {

QString keyMatrixKey(int button)
{
    return QStringLiteral("mouseKeyMatrix/") + QString::number(button);
}

KeyMatrix storedBaseMatrix(ConfigStore &store)
{
    std::array<QVariantList, KeyMatrixEncoder::kButtons> entries;
    for (int button = 0; button < KeyMatrixEncoder::kButtons; ++button)
        entries[button] = store.getDataList(QStringLiteral("mouseFwKeyMatrix/") + QString::number(button), false);
    return KeyMatrixEncoder::baseMatrix(entries);
}

void sendKeyMatrix(Hid_Thread &hid, ControllerFamily family, KeyMatrix matrix, int number)
{
    if (family == ControllerFamily::Ic560)
        hid.hid560_0DH_SetKeyMatrix(matrix.data(), uchar(number));
    else
        hid.hid553_12H_SetKeyMatrix(matrix.data(), uchar(number));
}

} // namespace

void myQQuickView::mouseSetKeyMatrix(const QVariantList &src64, bool isSendData, const QVariantList &otherParam)
{
    const QList<qint64> codes = KeyMatrixEncoder::definitionCodes(src64);
    for (int button = 0; button < KeyMatrixEncoder::kButtons; ++button) {
        QVariantList definition;
        for (int k = 0; k < 4; ++k) {
            const int at = 4 * button + k;
            definition << (at < src64.size() ? src64.at(at) : QVariant(0));
        }
        m_store->setDataList(keyMatrixKey(button), definition);
    }
    if (!isSendData || !m_hid)
        return;

    const ControllerFamily family = controllerFamily(icType());
    const KeyMatrixEncoder encoder(family);
    const KeyMatrix normal = encoder.encode(codes);
    if (!KeyMatrixEncoder::hasGunFunction(normal)) {
        sendKeyMatrix(*m_hid, family, normal, 1);
        return;
    }

    const RecoilMatrices matrices =
        encoder.withRecoil(normal, storedBaseMatrix(*m_store), KeyMatrixEncoder::gunPeriods(otherParam));
    if (family == ControllerFamily::Ic560) {
        if (matrices.matricesInUse)
            m_profileImages.setByteAt(0, 2, *matrices.matricesInUse);
        m_hid->sendProfileImage(m_profileImages, 0);
    }
    sendKeyMatrix(*m_hid, family, matrices.normal, 1);
    for (int m = 0; m < 3; ++m)
        sendKeyMatrix(*m_hid, family, matrices.recoil[m], m + 2);
    // The mouse starts again in its normal matrix.
    if (family == ControllerFamily::Ic560)
        m_hid->hid560_02H_SetCurrentProfile(1);
    else
        m_hid->hid553_02H_SetCurrentKeyMatrix(1);
}

QVariantList myQQuickView::mouseGetKeydefine(const QVariant &index, bool isRecovery)
{
    return m_store->getDataList(QStringLiteral("mouseKeyMatrix/") + index.toString(), isRecovery);
}

void myQQuickView::mouseResetKeyMatrix()
{
    if (!m_hid)
        return;
    const ControllerFamily family = controllerFamily(icType());
    const KeyMatrix base = storedBaseMatrix(*m_store);
    for (int number = 2; number <= 4; ++number)
        sendKeyMatrix(*m_hid, family, base, number);
}

void myQQuickView::mouseSwitchKeyMatrix(int indexNo)
{
    if (!m_hid)
        return;
    if (indexNo < 1 || indexNo > 4) {
        qDebug() << "mouseSwitchKeyMatrix: no key matrix" << indexNo << "- nothing sent";
        return;
    }
    if (controllerFamily(icType()) == ControllerFamily::Ic560)
        m_hid->hid560_02H_SetCurrentProfile(uchar(indexNo));
    else
        m_hid->hid553_02H_SetCurrentKeyMatrix(uchar(indexNo - 1));
}
