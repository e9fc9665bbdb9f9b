#pragma once
#include <filesystem>
#include <string>

namespace brickhaul {

// A developer's scene for looking at the renderer without the game: a camera, boxes (plain or studded, with
// colour, specular highlights, sorting layer and an optional outline), in-world labels, and an overlay canvas
// in screen pixels with images and texts. JSON:
//   { "camera": {"position": [x,y,z], "lookAt": [x,y,z], "fov": 60},
//     "boxes": [{"position": [..], "size": [..], "rotationY": 0, "color": [r,g,b,a], "studs": [nx,nz],
//                "specular": true, "castsShadows": true, "sortingLayer": "Default",
//                "outline": {"color": [..], "width": 4}}],
//     "labels": [{"text": "..", "position": [..], "size": 1, "color": [..]}],
//     "images": [{"position": [x,y], "size": [w,h], "color": [..], "shape": "Rectangle|RoundedRect|Circle",
//                 "fill": 1, "radius": 16}],
//     "texts": [{"text": "..", "position": [x,y], "size": [w,h], "fontSize": 32, "color": [..]}] }
// Image and text positions are their bottom-left corners in screen pixels.
// Builds the scene into the active scene; false with `error` set for a file that cannot be read or is wrong.
bool BuildSceneFile(const std::filesystem::path& path, std::string& error);

}  // namespace brickhaul
