// The demo's pictures part by part, as each part's init loads them.
#include "parts/demo_pictures.h"

namespace {

constexpr picture_kind png = picture_kind::png;
constexpr picture_kind mipmapped = picture_kind::png_mipmapped;
constexpr picture_kind bmp = picture_kind::bmp;

// The opening: sea and sky, the seven phrases, the logo's three frames of 4 x 2 tiles.
constexpr planned_picture opening[] = {
    {"mapocean.png", png}, {"mapecume2.png", png}, {"mapnuage.png", png}, {"mapbrume2.png", png},
    {"phrase1.png", png},  {"phrase2.png", png},   {"phrase3.png", png},  {"phrase4.png", png},
    {"phrase5.png", png},  {"phrase6.png", png},   {"phrase7.png", png},  {"logo111.png", png},
    {"logo112.png", png},  {"logo113.png", png},   {"logo114.png", png},  {"logo121.png", png},
    {"logo122.png", png},  {"logo123.png", png},   {"logo124.png", png},  {"logo211.png", png},
    {"logo212.png", png},  {"logo213.png", png},   {"logo214.png", png},  {"logo221.png", png},
    {"logo222.png", png},  {"logo223.png", png},   {"logo224.png", png},  {"logo311.png", png},
    {"logo312.png", png},  {"logo313.png", png},   {"logo314.png", png},  {"logo321.png", png},
    {"logo322.png", png},  {"logo323.png", png},   {"logo324.png", png},
};

// The pyramid, its ground and its sky wall.
constexpr planned_picture pyramid[] = {
    {"mappyra.png", png},
    {"mapsol.png", mipmapped},
    {"mapciel.png", mipmapped},
};

// The forest's twelve tiles and five masks, the water and the foam.
constexpr planned_picture forest[] = {
    {"foret11.bmp", bmp},     {"foret12.bmp", bmp},     {"foret13.bmp", bmp},
    {"foret14.bmp", bmp},     {"foret21.bmp", bmp},     {"foret22.bmp", bmp},
    {"foret23.bmp", bmp},     {"foret24.bmp", bmp},     {"foret31.bmp", bmp},
    {"foret32.bmp", bmp},     {"foret33.bmp", bmp},     {"foret34.bmp", bmp},
    {"foretmask11.bmp", bmp}, {"foretmask31.bmp", bmp}, {"foretmask32.bmp", bmp},
    {"foretmask33.bmp", bmp}, {"foretmask34.bmp", bmp}, {"mapocean.bmp", bmp},
    {"mapecume2.bmp", bmp},
};

// The finale.
constexpr planned_picture finale[] = {
    {"data/maparbre1.png", png}, {"data/flare.png", png},      {"data/aile.png", png},
    {"data/flare_mask.png", png}, {"data/aile_mask.png", png}, {"data/flare2.png", png},
    {"data/flare3.png", png},    {"data/maparbre2.png", png},  {"data/greet1.png", png},
    {"data/greet1mask.png", png},
};

template <std::size_t n>
constexpr picture_stage stage(const planned_picture (&pictures)[n])
{
    return {pictures, n};
}

constexpr picture_stage stages[] = {stage(opening), stage(pyramid), stage(forest), stage(finale)};
constexpr picture_plan plan = {stages, sizeof stages / sizeof stages[0]};

} // namespace

const picture_plan& demo_picture_plan()
{
    return plan;
}
