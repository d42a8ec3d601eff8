// The view's slots over key matrices: store the button assignments of the
// current profile, encode them and upload them with the recoil matrices.
#include "my_qquick_view.h"

#include "device/mouse_protocol.h"
#include "key_matrix_encoder.h"
#include "store/config_store.h"

#include <QDebug>

namespace {

// mouseGetKeydefine reads the same prefix, so both must stay in step.
QString keyMatrixKey(int button)
{
    return QStringLiteral("mouseKeyMatrix/") + QString::number(button);
}

// Built from the stored device-form entries under "mouseFwKeyMatrix/", never from the recovery
// copy.
KeyMatrix storedBaseMatrix(ConfigStore &store)
{
    std::array<QVariantList, KeyMatrixEncoder::kButtons> entries;
    for (int button = 0; button < KeyMatrixEncoder::kButtons; ++button)
        entries[button] = store.getDataList(QStringLiteral("mouseFwKeyMatrix/") + QString::number(button), false);
    return KeyMatrixEncoder::baseMatrix(entries);
}

// Sends all 64 matrix bytes as they are.
void sendKeyMatrix(MouseProtocol &protocol, const KeyMatrix &matrix, int number)
{
    protocol.setKeyMatrix(number, QByteArray(reinterpret_cast<const char *>(matrix.data()), int(matrix.size())));
}

} // namespace

// The definitions are stored before the protocol check, so edits persist even with no mouse or
// when isSendData is false. They are stored as the scene's original values, with missing ones as
// 0.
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
    const auto protocol = this->protocol();
    if (!isSendData || !protocol)
        return;

    const KeyMatrixEncoder encoder(protocol->keyMatrixDialect());
    const KeyMatrix normal = encoder.encode(codes);
    // Without a gun function only matrix 1 goes out, and matrices 2 to 4 keep whatever the mouse
    // already holds.
    if (!KeyMatrixEncoder::hasGunFunction(normal)) {
        sendKeyMatrix(*protocol, normal, 1);
        return;
    }

    const RecoilMatrices matrices =
        encoder.withRecoil(normal, storedBaseMatrix(*m_store), KeyMatrixEncoder::gunPeriods(otherParam));
    // The begin and end calls bracket all four uploads, which go out in order 1, 2, 3, 4.
    protocol->beginRecoilMatrices(matrices.matricesInUse, m_profileImages);
    sendKeyMatrix(*protocol, matrices.normal, 1);
    for (int m = 0; m < 3; ++m)
        sendKeyMatrix(*protocol, matrices.recoil[m], m + 2);
    protocol->endRecoilMatrices();
}

QVariantList myQQuickView::mouseGetKeydefine(const QVariant &index, bool isRecovery)
{
    return m_store->getDataList(QStringLiteral("mouseKeyMatrix/") + index.toString(), isRecovery);
}

// Writes the base matrix to matrices 2 to 4 and leaves matrix 1 untouched.
void myQQuickView::mouseResetKeyMatrix()
{
    const auto protocol = this->protocol();
    if (!protocol)
        return;
    const KeyMatrix base = storedBaseMatrix(*m_store);
    for (int number = 2; number <= 4; ++number)
        sendKeyMatrix(*protocol, base, number);
}

void myQQuickView::mouseSwitchKeyMatrix(int indexNo)
{
    const auto protocol = this->protocol();
    if (!protocol)
        return;
    if (indexNo < 1 || indexNo > 4) {
        qDebug() << "mouseSwitchKeyMatrix: no key matrix" << indexNo << "- nothing sent";
        return;
    }
    protocol->selectKeyMatrix(indexNo);
}
