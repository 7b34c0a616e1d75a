#pragma once
void addCatalogueItem();
