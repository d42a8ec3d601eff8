#include "store_file.h"

#include "stored_value.h"

#include <QDebug>

StoreFile::StoreFile(const QString &path, const QStringList &knownGroups, const StoreFile *fallback, Missing missing)
    : m_path(path)
    , m_fallback(fallback)
{
    const SettingsOutline outline = outlineSettingsFile(path, knownGroups);
    m_health = outline.health;
    m_cutKey = outline.cutKey;
    open();
    if (m_health == FileHealth::Sound && m_settings->status() == QSettings::FormatError)
        m_health = FileHealth::Malformed;
    if (m_health == FileHealth::Sound)
        return;
    if (missing == Missing::IsEmpty && (m_health == FileHealth::Missing || m_health == FileHealth::Empty)) {
        m_health = FileHealth::Sound;
        return;
    }
    m_readsFallback = m_fallback != nullptr;
    qWarning().noquote() << "Setting file" << path << "is" << describeHealth(m_health) + QLatin1Char(':')
                         << (m_readsFallback ? "reading factory values for what it lacks" : "reading what it holds");
}

StoreFile::~StoreFile()
{
    sync();
}

void StoreFile::open()
{
    m_settings = std::make_unique<QSettings>(m_path, QSettings::IniFormat);
    m_settings->setAtomicSyncRequired(true);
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

void StoreFile::setValue(const QString &key, const QVariant &value)
{
    if (!StoredValue::isStorable(value)) {
        qWarning().noquote() << "Setting" << key << "of" << m_path << "not written: a value of type"
                             << value.metaType().name() << "has no stored form; the key keeps its value";
        return;
    }
    prepareForWrite();
    m_settings->setValue(key, StoredValue::toWritable(value));
}

void StoreFile::remove(const QString &key)
{
    prepareForWrite();
    m_settings->remove(key);
}

bool StoreFile::sync()
{
    m_settings->sync();
    // A format error only says that the old content could not be parsed;
    // the write itself went through.
    if (m_settings->status() != QSettings::AccessError)
        return true;
    if (!m_writeFailureReported) {
        m_writeFailureReported = true;
        qWarning().noquote() << "Cannot write setting file" << m_path << "(no write access)";
    }
    return false;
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
