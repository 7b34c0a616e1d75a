#pragma once
void showPriceList();
