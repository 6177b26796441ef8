// Placeholder translation unit for a layer that has no sources yet.
namespace krv { int krv_empty_layer_marker = 0; }
