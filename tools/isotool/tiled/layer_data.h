#pragma once
// A tile layer's data as Tiled writes it, back to one global tile id per
// cell: CSV, or base64 of little-endian 32-bit ids, plain or packed with
// zlib, gzip or zstd. Every form must give exactly `cells` ids; a packed
// stream is unpacked only as far as that many ids reach, so a small file
// that unpacks to gigabytes costs no more than a real layer.
#include <cstdint>
#include <string>
#include <vector>

// `encoding` is "csv" or "base64" (an empty compression for none);
// `layer` names the layer in messages ("map.tmx: layer "ground"").
std::vector<std::uint32_t> unpackLayerData(const std::string& text, const std::string& encoding,
                                           const std::string& compression, std::size_t cells,
                                           const std::string& layer);
// "12" -> 12; failData naming `what` when it is no whole number 0..4294967295.
std::uint32_t gidOfText(const std::string& text, const std::string& what);
