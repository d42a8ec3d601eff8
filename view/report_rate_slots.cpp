// The view's slots over the report rate: send one of the four rates with the
// command of the controller family, and read the stored drop-down index.
#include "my_qquick_view.h"

#include "controller_family.h"
#include "device/hid_thread.h"
#include "report_rate.h"
#include "store/config_store.h"

#include <QDebug>

void myQQuickView::mouseSetReportRate(uchar rate)
{
    if (!m_hid)
        return;
    if (!ReportRate::isRate(rate)) {
        qDebug() << "mouseSetReportRate: no report interval" << rate << "ms - nothing sent";
        return;
    }
    if (controllerFamily(icType()) == ControllerFamily::Ic560)
        m_hid->hid560_03H_SetReportRate(rate);
    else
        m_hid->hid553_01H_SetReportRate(rate);
}

int myQQuickView::getReportRateIndex()
{
    const QVariant stored = m_store->getData(QStringLiteral("mouse/reportRate"), false);
    const int index = ReportRate::indexOfStored(stored);
    if (stored.isValid() && stored.toString() != QString::number(index))
        qDebug() << "getReportRateIndex: stored index" << stored.toString() << "- using" << index;
    return index;
}

int myQQuickView::reportRateOfIndex(int index)
{
    return ReportRate::valueOfIndex(index);
}
