#include "store_file.h"

#include "checked_read.h"
#include "safe_file.h"
#include "settings_save.h"
#include "stored_value.h"

#include <QDebug>
#include <QDir>
#include <QEvent>
#include <QTemporaryFile>

// The settings library writes its changes by itself a moment after they
// were made (an update request it posts to itself). This filter takes that
// request and writes through the store instead, so every write is checked.
class StoreFile::DelayedWriteFilter final : public QObject
{
public:
    explicit DelayedWriteFilter(StoreFile &store)
        : m_store(store)
    {
    }
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::UpdateRequest)
            return false;
        m_store.sync();
        return true;
    }

private:
    StoreFile &m_store;
};

StoreFile::StoreFile(const QString &path, const QStringList &knownGroups, const StoreFile *fallback, Missing missing,
                     const WriteFailureReport *report)
    : m_path(path)
    , m_knownGroups(knownGroups)
    , m_missing(missing)
    , m_delayedWriteFilter(std::make_unique<DelayedWriteFilter>(*this))
    , m_fallback(fallback)
    , m_report(report)
{
    open();
    inspect(true);
}

// Takes health, cut-off key and fallback reading from the file as it is.
void StoreFile::inspect(bool announce)
{
    const SettingsOutline outline = outlineSettingsFile(m_path, m_knownGroups);
    m_health = outline.health;
    m_cutKey = outline.cutKey;
    m_readsFallback = false;
    m_noiseDropped = false;
    if (m_health == FileHealth::Sound && m_settings->status() == QSettings::FormatError)
        m_health = FileHealth::Malformed;
    if (m_health == FileHealth::Sound)
        return;
    if (m_missing == Missing::IsEmpty && (m_health == FileHealth::Missing || m_health == FileHealth::Empty)) {
        m_health = FileHealth::Sound;
        return;
    }
    m_readsFallback = m_fallback != nullptr;
    if (announce)
        qWarning().noquote() << "Setting file" << m_path << "is" << describeHealth(m_health) + QLatin1Char(':')
                             << (m_readsFallback        ? "reading factory values for what it lacks"
                                 : m_refusal.isEmpty() ? "reading what it holds"
                                                       : "not reading it");
}

StoreFile::~StoreFile()
{
    sync();
}

void StoreFile::open()
{
    // The settings library opens the name itself, blocking on a pipe and
    // reading any amount: what is there is checked on an opened descriptor
    // first. A file that is not a regular file within the size cap is left
    // as it is; the store reads an empty private stand-in (so the fallback's
    // values) and refuses writes.
    if (!mayOpenAsSettings(m_path, &m_refusal)) {
        m_standIn = std::make_unique<QTemporaryFile>(QDir::tempPath() + QStringLiteral("/quilla-standin-XXXXXX.ini"));
        if (m_standIn->open())
            m_standIn->close();
        m_settings = std::make_unique<QSettings>(m_standIn->fileName(), QSettings::IniFormat);
        return;
    }
    m_settings = std::make_unique<QSettings>(m_path, QSettings::IniFormat);
    m_settings->setAtomicSyncRequired(true);
    m_settings->installEventFilter(m_delayedWriteFilter.get());
    m_settings->sync(); // reads now, so a file the library cannot parse shows in status()
}

bool StoreFile::holds(const QString &key) const
{
    return key != m_cutKey && m_settings->contains(key);
}

QVariant StoreFile::value(const QString &key) const
{
    if (m_readsFallback && !holds(key))
        return m_fallback->value(key);
    if (key == m_cutKey)
        return {};
    return m_settings->value(key);
}

bool StoreFile::refusesWrite()
{
    if (isSymbolicLink(m_path)) {
        reportWriteFailure(linkRefusedProblem());
        return true;
    }
    if (!m_refusal.isEmpty()) {
        reportWriteFailure(m_refusal);
        return true;
    }
    return false;
}

void StoreFile::setValue(const QString &key, const QVariant &value)
{
    if (!StoredValue::isStorable(value)) {
        qWarning().noquote() << "Setting" << key << "of" << m_path << "not written: a value of type"
                             << value.metaType().name() << "has no stored form; the key keeps its value";
        return;
    }
    if (refusesWrite())
        return;
    prepareForWrite();
    m_settings->setValue(key, StoredValue::toWritable(value));
    m_changed = true;
}

void StoreFile::remove(const QString &key)
{
    if (refusesWrite())
        return;
    prepareForWrite();
    m_settings->remove(key);
    m_changed = true;
}

bool StoreFile::sync()
{
    // A file that became a link with nothing to write: nothing to refuse.
    if (!m_changed && (isSymbolicLink(m_path) || !m_refusal.isEmpty()))
        return true;
    const SettingsSave save = saveSettings(*m_settings);
    if (save.saved) {
        m_changed = false;
        m_writeFailureReported = false;
        return true;
    }
    if (save.restored) {
        // The file holds what it held before the changes, and so does the
        // store now.
        m_changed = false;
        inspect(false);
    }
    reportWriteFailure(save.problem);
    return false;
}

void StoreFile::reportWriteFailure(const QString &problem)
{
    if (m_writeFailureReported)
        return;
    m_writeFailureReported = true;
    qWarning().noquote() << "Cannot write setting file" << m_path << "(" + problem + ")";
    if (m_report)
        (*m_report)(m_path, problem);
}

void StoreFile::prepareForWrite()
{
    // Keys read from binary or foreign content are noise, not settings.
    if (!m_noiseDropped && (m_health == FileHealth::Binary || m_health == FileHealth::Foreign)) {
        m_noiseDropped = true;
        m_settings->clear();
    }
    if (m_readsFallback)
        takeOverFallbackValues();
    else if (!m_cutKey.isEmpty()) {
        m_settings->remove(m_cutKey);
        m_cutKey.clear();
    }
}

void StoreFile::takeOverFallbackValues()
{
    if (!m_cutKey.isEmpty())
        m_settings->remove(m_cutKey);
    const QStringList keys = m_fallback->m_settings->allKeys();
    for (const QString &key : keys) {
        if (!holds(key))
            m_settings->setValue(key, StoredValue::toWritable(m_fallback->value(key)));
    }
    m_readsFallback = false;
    m_cutKey.clear();
}
