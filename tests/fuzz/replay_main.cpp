// Runs a fuzz target over files instead of generated input: every file named
// on the command line, and every file inside each folder named there. Builds
// without libFuzzer use it to run the checked-in corpus (regression cases
// included) as an ordinary test.

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QPair>
#include <QStringList>

#include <cstdint>
#include <cstdio>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size);

namespace {

QStringList inputsOf(const QString &argument)
{
    if (!QFileInfo(argument).isDir())
        return {argument};
    QStringList files;
    QDirIterator it(argument, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    files.sort();
    return files;
}

} // namespace

int main(int argc, char **argv)
{
    // Everything is read first: a target may change the working directory.
    QList<QPair<QString, QByteArray>> inputs;
    for (int i = 1; i < argc; ++i) {
        const QString argument = QString::fromLocal8Bit(argv[i]);
        if (argument.startsWith(QLatin1Char('-')))
            continue; // libFuzzer options have no meaning here
        const QStringList files = inputsOf(argument);
        if (files.isEmpty()) {
            std::fprintf(stderr, "replay: no input in %s\n", argv[i]);
            return 1;
        }
        for (const QString &path : files) {
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly)) {
                std::fprintf(stderr, "replay: cannot read %s\n", qPrintable(path));
                return 1;
            }
            inputs.append({path, file.readAll()});
        }
    }
    for (const auto &[path, bytes] : inputs) {
        std::fprintf(stderr, "replay: %s (%lld bytes)\n", qPrintable(path), static_cast<long long>(bytes.size()));
        std::vector<uint8_t> copy(bytes.begin(), bytes.end()); // exact size, so overreads show
        LLVMFuzzerTestOneInput(copy.data(), copy.size());
    }
    std::fprintf(stderr, "replay: %lld inputs ran\n", static_cast<long long>(inputs.size()));
    return inputs.isEmpty() ? 1 : 0;
}
