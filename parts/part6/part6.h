// The forest and sea scene: a still forest picture in twelve tiles, laid over a
// moving sea through mask pictures.
#pragma once

constexpr int part6_length = 20000;  // ms

// Texture slots of the scene.
constexpr int forest_tile_slot = 0;      // 0..11, the tile of row r, column c at 4r + c
constexpr int forest_upper_mask_slot = 12;  // one mask for the eight tiles of rows 1 and 2
constexpr int forest_lower_mask_slot = 13;  // 13..16, the bottom row's masks, left to right
constexpr int sea_water_slot = 17;
constexpr int sea_foam_slot = 18;

constexpr int forest_rows = 3;
constexpr int forest_columns = 4;

// The layers, in drawing order; each sets and restores its own GL state.
void draw_sea();
void draw_forest_mask();
void draw_forest();

// The texture offset of sea layer 0 (water), 1 or 2 (foam) at elapsed ms.
constexpr int sea_layer_count = 3;
void sea_offset(int layer, int elapsed, float& u, float& v);

// The mask that covers the tile of row r and column c.
int forest_mask_slot(int r, int c);

// One tile of the forest grid, upright, in the current texture.
void draw_forest_tile(int r, int c);
