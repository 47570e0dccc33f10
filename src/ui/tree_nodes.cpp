#include "ui/tree_nodes.h"

#include "core/text_order.h"
#include "core/wildcard.h"

#include <algorithm>
#include <numeric>
#include <thread>
#include <vector>

namespace di3::ui {

namespace {

// Below this many texts one thread sorts them sooner than starting others would.
constexpr qsizetype perThread = 1024;
constexpr qsizetype mostThreads = 4;

void sortPart(const QStringList& texty, qsizetype* od, qsizetype* po) {
    // A collator of its own: one collator must not be used by two threads at once.
    const QCollator porovnanie = core::textCollator();
    std::stable_sort(od, po, [&](qsizetype a, qsizetype b) { return porovnanie.compare(texty[a], texty[b]) < 0; });
}

} // namespace

QList<qsizetype> displayOrder(const QStringList& texty) {
    QList<qsizetype> poradie(texty.size());
    std::iota(poradie.begin(), poradie.end(), 0);
    // Comparing is most of the time: many texts are sorted in parts by a few threads, then the sorted
    // parts merged. Both steps keep equal texts in their order, so the result is that of one stable sort.
    const qsizetype casti = std::min(mostThreads, texty.size() / perThread + 1);
    const qsizetype dlzka = (texty.size() + casti - 1) / casti;
    qsizetype* zaciatok = poradie.data();
    const auto hranica = [&](qsizetype c) { return zaciatok + std::min(texty.size(), c * dlzka); };
    {
        std::vector<std::jthread> vlakna;
        for (qsizetype c = 1; c < casti; ++c)
            vlakna.emplace_back([&, c] { sortPart(texty, hranica(c), hranica(c + 1)); });
        sortPart(texty, hranica(0), hranica(1));
    } // the threads are joined here
    const QCollator porovnanie = core::textCollator();
    const auto pred = [&](qsizetype a, qsizetype b) { return porovnanie.compare(texty[a], texty[b]) < 0; };
    for (qsizetype c = 1; c < casti; ++c)
        std::inplace_merge(hranica(0), hranica(c), hranica(c + 1), pred);
    return poradie;
}

void sortByText(QList<QTreeWidgetItem*>& uzly) {
    QStringList texty;
    texty.reserve(uzly.size());
    for (const QTreeWidgetItem* u : uzly)
        texty.append(u->text(0));
    const QList<QTreeWidgetItem*> povodne = uzly;
    const QList<qsizetype> poradie = displayOrder(texty);
    for (qsizetype i = 0; i < uzly.size(); ++i)
        uzly[i] = povodne[poradie[i]];
}

QString subfolderKey(const QString& key, const QString& name) {
    return name.endsWith(u'\\') ? QString(key + name) : QString(key + name + u'\\');
}

QString placeholderKey(const QString& folderKey) {
    return folderKey + u"_*.?";
}

bool isPlaceholder(const QString& key) {
    return core::matches(key, u"*[_*.?]");
}

QString driveIcon(platform::DriveType typ) {
    switch (typ) {
    case platform::DriveType::Removable:
        return QStringLiteral("disketa");
    case platform::DriveType::CdRom:
        return QStringLiteral("cdrom");
    case platform::DriveType::Network:
        return QStringLiteral("siet");
    case platform::DriveType::RamDisk:
        return QStringLiteral("ramdisk");
    case platform::DriveType::Fixed:
        return QStringLiteral("disk");
    case platform::DriveType::Unknown:
        break;
    }
    return QStringLiteral("neviem");
}

} // namespace di3::ui
