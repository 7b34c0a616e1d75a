#pragma once

namespace fakturace {

void addCatalogueItem();

}  // namespace fakturace
