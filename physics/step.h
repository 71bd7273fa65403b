// What the engine's loop calls on the physics besides the body interface: creating and freeing
// the work tables, and running one fixed step of all passes.
#pragma once

// Work tables of the physics: pairs, contact lists, joints, spinning spheres and attachments.
void physicsTablesCreate(void);
void physicsTablesFree(void);
// The ten passes of one step, in their fixed order.
void physicsStep(void);
