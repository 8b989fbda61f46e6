#pragma once
// Every value the scene sets on the game's objects, in one place.
// Each helper edits only its own section.

namespace Korvo::Application::Tuning {

// Controller, counters, steering, environment, camera and colours.
namespace Core {
// Steering. A drag of a third of the screen's width crosses the track (6 units), whatever
// the window's width: `scale` is set from the width when the scene is built.
inline constexpr float dragShareToCross = 1.0f / 3.0f;
inline constexpr float trackCrossing = 6;
// Pixels per unit when the screen's width is not known yet (a 540-pixel-wide window).
inline constexpr float scale = 540 * dragShareToCross / trackCrossing;
// Frames a glide takes: short enough to feel direct, long enough to hide a jerky finger.
inline constexpr float factor = 6;
// The ball reaches every piece the course lays: tunnels within 11 of the middle (a wall may
// close the half nearer the middle), and thin slopes, rollers and disks, which step sideways
// with no bound, out to about 20 on a long run of them.
inline constexpr float elementPositionRange = 25;
// The camera rig follows most of the ball's offset, so the ball stays in the picture out to
// the course's sides, and leaves some of it so that a move across is seen as one.
inline constexpr float cameraPositionRange = 25;
inline constexpr float cameraPositionFactor = 0.7f;
// Keys and pad: the virtual pointer slides this share of the screen's width per frame at
// full deflection, so a held key crosses the track in about a quarter of a second.
inline constexpr float keySteerSpeed = dragShareToCross / 15;

// The main camera: local place on the rig and its downward pitch (degrees). From 9 above and
// 2 behind, the ball lies 77 degrees down; pitched at 62 the ball sits in the lower middle of
// the picture (about three quarters down at the run's field of view of 60) and the course,
// which falls away at about 45 degrees, runs up to the top third.
inline constexpr float cameraHeight = 9, cameraBack = -2;
inline constexpr float cameraPitch = 62;
inline constexpr float cameraFar = 600;  // beyond the generator's look-ahead

// Fog: starts past the next few plates and hides the head of the laid course.
inline constexpr float fogStart = 60, fogEnd = 300;
// Light: from above, slightly from the left and ahead; flat-shaded low-poly look.
inline constexpr float lightDirection[3] = {-0.35f, -1.0f, 0.5f};
inline constexpr float lightColor[3] = {0.85f, 0.85f, 0.82f};
inline constexpr float ambientLight[3] = {0.5f, 0.5f, 0.55f};

// Colour scheme 4's backgrounds (one is drawn at every reset, never the same twice running).
inline constexpr unsigned schemeBackgrounds[] = {0x1B2A4A, 0x3A1C4A, 0x123D3A, 0x4A2A14, 0x2A2A2A};
// Interface tint of each colour scheme (menu and font materials).
inline constexpr unsigned schemeInterface[] = {0xFFD36E, 0x6EE7FF, 0xFF7EB6, 0x9CFF6E, 0xFFFFFF};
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
// each plate group. The next group starts right under the end of the last one: seen from above
// the groups leave no gap, so a ball coming down steeply (off a trampoline, a launch or a long
// drop) lands on a plate wherever it comes down, if it is lined up sideways.
inline constexpr float plateSpaceX = 8, plateSpaceY = 20, plateSpaceZ = 0;

// Scenery rows: objects per side, first one's distance from the centre line, spacing. Far
// enough out that, seen from the camera looking down the course, the towers frame the plates
// instead of walling them in.
inline constexpr int decorationMinCount = 1;
inline constexpr int decorationMaxCount = 3;
inline constexpr int decorationSpace1 = 60;
inline constexpr int decorationSpace2 = 34;

// The plate ramp: width, drop and run at scale 1, and the slab's thickness under the surface.
inline constexpr float plateWidth = 6;
inline constexpr float plateDrop = 10;
inline constexpr float plateAhead = 12;
inline constexpr float plateThickness = 1;
// Along the slope, sqrt(drop² + ahead²), and its pitch about x, atan(drop / ahead) in degrees.
inline constexpr float plateLength = 15.6205f;
inline constexpr float plateSlopeDegrees = 39.8056f;

// Lengths along z of the pieces whose length the generator reads.
inline constexpr float thinSlopeLeng = 60;   // the wide thin slope; drops 1.2 per unit ahead
inline constexpr float thinSlopeSLeng = 60;  // the narrow one
inline constexpr float rollerLeng = 170;     // matches the head's fixed advance past a roller
// The roller's bed ends this far ahead; its "JUMP" launch carries the ball over the rest.
inline constexpr float rollerRampAhead = 150;
inline constexpr float diskLeng = 24;  // diameter at scale 1; disks are laid at 0.3 to 0.7
// Share of the ball's forward speed a disk gives back as an upward kick, per shape.
inline constexpr float diskCircleJumpRate = 0.5f;
inline constexpr float diskDiamondJumpRate = 0.5f;
inline constexpr float diskTriangleJumpRate = 0.5f;
// The opening tunnel's launch comes down this far past the first piece's start, this deep
// below its top.
inline constexpr float beginLandingPast = 10, beginLandingDepth = 6;
// Tunnels: length along z of the shell (not read by the game).
inline constexpr float beginTunnelLeng = 70;
inline constexpr float tunnelLeng = 75;

// Model sizes.
inline constexpr float tunnelRadius = 7;      // the road's channel; the walls each close half of it
inline constexpr float tunnelCoverFrom = 30;  // the cover starts this far in, clear of a ball dropping in
inline constexpr float tunnelWallWidth = 7, tunnelWallHeight = 6;
inline constexpr float thinSlopeWidth = 7;  // at level 1; narrowed to 0.6 of it by level 21, where the
                                            // next slope, up to 4 aside, still overlaps it
inline constexpr float thinSlopeSWidth = 2.6f;
inline constexpr float rollerWidth = 6;
inline constexpr float rollerDrumSpacing = 2.2f;
inline constexpr float coinSpacing = 8;  // between the coin spots of slopes and rollers
inline constexpr float coinRadius = 0.6f;
inline constexpr float diskThickness = 1;
inline constexpr float finishWidth = 36, finishLength = 140;
inline constexpr float towerWidth = 9, towerHeight = 400;  // scenery towers hang down from their top
}  // namespace Track

// The ball: motion, effects and contacts.
namespace Ball {
// World gravity (units/s², down). Strong, as the pieces' speeds of 35 to 85 ask: the ball hugs
// the 40-degree plates with small hops instead of sailing off them, a ball leaving a group's
// end comes down on the next group 20 below within a few units, a trampoline shot lands a
// group or two on, and a "JUMP" launch (up at 150 to 240) peaks 40 to 100 above its piece.
inline constexpr float gravity = -300;
// Forward speed when a run starts; the pieces set their own as soon as the ball touches them.
inline constexpr double speedStart = 30;
// Floor of the airborne decay: the forward speed of a long flight, and of a trampoline flight
// before its fading bonus of up to 40 is added.
inline constexpr double speedMin = 28;
// Forward speed lost per airborne frame (6 units/s per second at 60 frames).
inline constexpr double speedDecreaseFactor = 0.1;
// Spin lost per frame once play stops: a ball spinning at 60 degrees a frame stops in 2 s.
inline constexpr double rotationDecreaseFactor = 0.5;

// The body: radius of the sphere, its mass, and continuous collision for the fast falls.
inline constexpr float radius = 0.5f;
inline constexpr float mass = 1;

// Landing ring: the ring's outer radius at scale 1 (scaled 0.2 to 2 on a landing).
inline constexpr float ringRadius = 1.2f;
// Trails: seconds a point lives and the width at the ball.
inline constexpr float trailTime = 0.35f;
inline constexpr float trailWidth = 0.9f;

// Flight effects: particles per second while a flight burns, their life and size.
inline constexpr float flightRate = 70;
inline constexpr float flightLife = 0.45f;
inline constexpr float flightSize = 0.8f;
// Landing bursts and the teleport trail.
inline constexpr int hitBurst = 40;
inline constexpr float followRate = 30;
// Ball 2002's stars.
inline constexpr float starRate = 40;

// Lightning bolts after a long LIGHT flight: height of the bolt's top over the ball, the
// first midpoint's stray and the length below which a link is drawn straight, line width.
inline constexpr float boltHeight = 60;
inline constexpr float boltDisplacement = 16;
inline constexpr float boltDetail = 1.5f;
inline constexpr float boltWidth = 0.35f;

// Contact sounds: volume of the pad and plate sounds, and the coin streak's quiet time (s)
// after which the rising coin pitch starts again at 1.
inline constexpr float soundVolume = 0.8f;
inline constexpr double coinPitchPause = 0.8;
}  // namespace Ball

// Play screens and popups (S1 and S2 each keep to their own lines).
namespace Screens {
// The shared dimming backdrop: a near-black that lets the course show through.
inline constexpr unsigned backdrop = 0x12101C;
// The chosen game type's label is white; the other is a quieter white.
inline constexpr unsigned selColor = 0xFFFFFF;
inline constexpr float unSelAlpha = 0.45f;
// Finishes after a run between two offers of the coin video: often enough to be known,
// rare enough that the other offers get their turn.
inline constexpr int counterVideoButton = 3;
// The replay recorder's ring holds captureFrames x captureTime pictures, one per logic frame
// (a second of play); each is a portrait picture a quarter of the canvas each way.
inline constexpr int captureFrames = 30, captureTime = 2;
inline constexpr int captureWidth = 270, captureHeight = 480;
// How dark the pause popup's and the progress popup's veils are over the paused course.
inline constexpr float pauseVeil = 0.6f, processVeil = 0.7f;
// The in-game score's and level's outline, in canvas units: they read over the pink finish plate,
// a tunnel's dark and every scheme's course.
inline constexpr float hudOutline = 7;
}  // namespace Screens

}  // namespace Korvo::Application::Tuning
