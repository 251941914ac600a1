// Terrain templates: the filled outlines the levels name ("Terreno/..."), each with an edge
// collider along its top. Registered before the content is loaded so levels can refer to them.
#pragma once

// Registers every terrain template with the TemplateRegistry.
void RegisterTerrainTemplates();
