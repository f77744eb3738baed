#pragma once

/// Registers every class a scene, template or resource file of the game may name, and reads the
/// project settings into the current world (before any scene or template is read: their layer
/// names resolve against them). Each world of the game calls it once; the class tables are
/// filled once for the process.
void RegisterAllTypes();
