#pragma once
// The firm's settings: one record for the whole run, in the order of the
// settings file. Fields carry the names of their keys in kvducty.ini; a key
// that begins with a digit gets a K in front.

#include <cstdint>
#include <string>

namespace fakturace {

struct FirmSettings {
    std::uint8_t DPH1 = 0;
    std::uint8_t DPH2 = 0;
    std::uint8_t VYBERUCET = 0;
    std::uint8_t PLATBAPREDEM = 0;
    std::uint8_t POSTDISKETA = 0;
    std::uint8_t CDDVD = 0;
    std::uint8_t VIDEOKAZETA = 0;
    std::uint8_t GRAMODESKA = 0;
    std::uint8_t OSTATNI = 0;
    std::uint8_t DOBIRKA = 0;
    std::uint8_t ZTPSLEVA = 0;
    std::uint8_t SKOLA = 0;
    std::uint8_t PRIRODA = 0;
    std::uint8_t K1TISIC = 0;
    std::uint8_t K5TISIC = 0;
    std::uint8_t K9TISIC = 0;
    std::uint8_t K15TISIC = 0;
    std::uint8_t K30TISIC = 0;
    std::uint8_t K10KUSU = 0;
    std::uint8_t K30KUSU = 0;
    std::uint8_t K70KUSU = 0;
    std::uint8_t K1KMOK = 0;
    std::uint8_t K1KMDEST = 0;
    std::uint8_t K3KMOK = 0;
    std::uint8_t K3KMDEST = 0;
    std::uint8_t DELSI = 0;
    std::uint8_t PRODLEVA = 0;
    std::uint8_t PRACEMISTO = 0;
    std::uint8_t ZARUKAMEDIUM = 0;
    std::uint8_t ZARUKASLUZBY = 0;
    std::uint8_t ZARUKAHW = 0;
    std::string FIRMANAZEV;
    std::string FIRMAODNOZ;
    std::string FIRMAICO;
    std::string FIRMADIC;
    std::string FIRMAADRESA;
    std::string FIRMAPSC;
    std::string FIRMATEL;
    std::string FIRMAMOBIL;
    std::string FIRMASEKRETARKA;
    std::string FIRMAUCET;
    std::string FIRMABANKA;
    std::uint8_t MATERIALDISK = 0;
    std::uint8_t MATERIALCD = 0;
    std::uint8_t MATERIALVKAZETA = 0;
    std::uint8_t MATERIALAKAZETA = 0;
    std::uint8_t MATERIALGRAMO = 0;

    bool operator==(const FirmSettings&) const = default;
};

// The one instance every part of the program reads and the dialogs change.
FirmSettings& firmSettings();

}  // namespace fakturace
