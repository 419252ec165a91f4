#pragma once
// Puts the road generator and the missile gear into a play scene whose car and
// play screen already exist.
class CarLogic;
class StageGenerator;

// The generator (17 tile sets, pool, `preInstantiate` tiles ahead) following the car, and on
// the car: the missile zone, the missile template and launch points if it has none.
// Returns the generator, or nullptr when the road data could not be loaded.
StageGenerator* BuildStage(CarLogic& car);
