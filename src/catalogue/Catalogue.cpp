#include "catalogue/Catalogue.h"

#include <utility>

#include "core/Numbers.h"
#include "core/Terms.h"

namespace fakturace {

namespace {

// The material of an item's material word; any other word is "other".
ItemTerms::Material materialOf(std::string_view word) {
    using Material = ItemTerms::Material;
    static constexpr std::pair<std::string_view, Material> kMaterials[] = {
        {kMaterialOwn, Material::own},
        {kMaterialDiskette, Material::diskette},
        {kMaterialCd, Material::cd},
        {kMaterialAudioCassette, Material::audioCassette},
        {kMaterialVideoCassette, Material::videoCassette},
        {kMaterialRecord, Material::record},
        {kMaterialNone, Material::none},
    };
    for (const auto& [text, material] : kMaterials)
        if (word == text)
            return material;
    return Material::other;
}

// Letter case folded as the file layer folds it: ASCII letters only.
std::string folded(std::string_view name) {
    std::string f(name);
    for (char& c : f)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return f;
}

}  // namespace

ItemTerms itemTerms(const CatalogueItem& item) {
    ItemTerms t;
    t.kind = item.isService()   ? ItemTerms::Kind::service
             : item.isProduct() ? ItemTerms::Kind::product
                                : ItemTerms::Kind::other;
    t.material = materialOf(item.materialKind);
    t.perUnit = item.isPerUnit();
    t.freeware = item.licence == kLicenceFreeware;
    t.price = textToNumber(item.price);
    t.unitCount = textToNumber(item.unitCount);
    t.ownMaterialPrice = textToNumber(item.ownMaterialPrice);
    return t;
}

void Catalogue::add(std::string fileName, CatalogueItem item) {
    const std::size_t hash = NameIndex::hashOf(fileName);
    const auto nameOf = [this](std::size_t i) -> const std::string& { return entries_[i].fileName; };
    const std::size_t known = exact_.find(fileName, hash, nameOf);
    if (known != NameIndex::npos) {
        entries_[known].terms = itemTerms(item);
        entries_[known].item = std::move(item);
        return;
    }
    ItemTerms terms = itemTerms(item);
    entries_.push_back({std::move(fileName), std::move(item), terms});
    const std::size_t place = entries_.size() - 1;
    exact_.insert(hash, place);
    // Of the names that fold alike, the first in byte order answers.
    auto [at, added] = folded_.emplace(folded(entries_[place].fileName), place);
    if (!added && entries_[place].fileName < entries_[at->second].fileName)
        at->second = place;
}

Catalogue::Found Catalogue::find(std::string_view itemFile) const {
    // Only names of the catalogue's own files are ever found: a line naming
    // "../x" or "a/b" matches nothing, so it cannot reach outside NABIDKA.
    std::size_t place = exact_.find(itemFile, NameIndex::hashOf(itemFile),
                                    [this](std::size_t i) -> const std::string& { return entries_[i].fileName; });
    if (place == NameIndex::npos) {
        const auto it = folded_.find(folded(itemFile));
        if (it == folded_.end())
            return {};
        place = it->second;
    }
    const Entry& e = entries_[place];
    return {&e.fileName, &e.item, &e.terms};
}

}  // namespace fakturace
