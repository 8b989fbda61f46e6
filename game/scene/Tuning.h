#pragma once
// Every value the scene sets on the game's objects, in one place.
// Each helper edits only its own section.

namespace Korvo::Application::Tuning {

// Controller, counters, steering, environment, camera and colours.
namespace Core {
}  // namespace Core

// Generator, plate track generator and the pieces.
namespace Track {
// Look-ahead of the generator: track is laid this far in front of the camera.
inline constexpr float distance = 450;

// Plate settings of the plate track generator.
inline constexpr bool plateActive = true;
inline constexpr int plateMinSize = 1;  // not read by the generator
inline constexpr int plateMaxSize = 4;  // not read by the generator
// x bounds the single coin's offset; y and z scale every plate (step 10 down, 12 ahead each).
inline constexpr float plateSizeX = 6, plateSizeY = 1, plateSizeZ = 1;
// x: half-width of the band moving plates and lateral steps keep to; y, z: drop and gap after
// each plate group, small enough that a ball rolling off the end still lands on the next one.
inline constexpr float plateSpaceX = 8, plateSpaceY = 6, plateSpaceZ = 14;

// Scenery rows: objects per side, first one's distance from the centre line, spacing.
inline constexpr int decorationMinCount = 1;
inline constexpr int decorationMaxCount = 3;
inline constexpr int decorationSpace1 = 40;
inline constexpr int decorationSpace2 = 30;

// The plate ramp: width, drop and run at scale 1, and the slab's thickness under the surface.
inline constexpr float plateWidth = 6;
inline constexpr float plateDrop = 10;
inline constexpr float plateAhead = 12;
inline constexpr float plateThickness = 1;

// Lengths along z of the pieces whose length the generator reads.
inline constexpr float thinSlopeLeng = 60;   // the wide thin slope; drops 1.2 per unit ahead
inline constexpr float thinSlopeSLeng = 60;  // the narrow one
inline constexpr float rollerLeng = 170;     // matches the head's fixed advance past a roller
inline constexpr float diskLeng = 24;        // diameter at scale 1; disks are laid at 0.3 to 0.7
// Share of the ball's forward speed a disk gives back as an upward kick, per shape.
inline constexpr float diskCircleJumpRate = 0.5f;
inline constexpr float diskDiamondJumpRate = 0.5f;
inline constexpr float diskTriangleJumpRate = 0.5f;
// Tunnels: length along z of the shell (not read by the game).
inline constexpr float beginTunnelLeng = 70;
inline constexpr float tunnelLeng = 75;
}  // namespace Track

// The ball: motion, effects and contacts.
namespace Ball {
}  // namespace Ball

}  // namespace Korvo::Application::Tuning
