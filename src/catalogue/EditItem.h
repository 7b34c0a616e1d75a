#pragma once
void editCatalogueItem();
