-- Run in Ardour's GUI scripting window by try-editor, with the argument:
-- report file. Puts the plug-in first on the track "Ondrix" (the headless
-- interpreter cannot: it never lists VST3 plug-ins).
local path = ...
local out = io.open (path, "w")
local track = Session:route_by_name ("Ondrix")
local plugin = ARDOUR.LuaAPI.new_plugin (Session, "ZOLT Ondrix", ARDOUR.PluginType.VST3, "")
if track:isnil () or plugin:isnil () or track:add_processor_by_index (plugin, 0, nil, true) ~= 0 then
	out:write ("FAIL cannot put ZOLT Ondrix on the track Ondrix\n")
else
	out:write ("added ", plugin:display_name (), "\n")
end
out:close ()
