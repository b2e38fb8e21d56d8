// The save file's record types as a .NET program declares them, serialized with .NET's own
// BinaryFormatter, to check the game's save files against the reference implementation.
//
//   SaveInterop.exe print FILE   reads a save file and prints every value
//   SaveInterop.exe write FILE   writes a save file from the known values below
using System;
using System.Collections.Generic;
using System.IO;
using System.Reflection;
using System.Runtime.Serialization;
using System.Runtime.Serialization.Formatters.Binary;
using System.Text;

[Serializable]
public class PlayerData
{
    public int currHP;
    public int maxHP;
    public int currMP;
    public int maxMP;
    public int level;
    public int currStr;
    public int currRes;
    public int currDef;
    public int currMag;
    public int currExp;
    public List<string> battleAttackList;
    public List<string> battleShieldList;
    public List<string> battleSpellList;
    public List<string> battleItemInv;
    public List<int> itemQuantities;
    public DestinationLevelIndex levelDestination;
    public List<SavedLevelNodeData> levelData;
}

[Serializable]
public struct DestinationLevelIndex
{
    public int levelId;
    public int nodeId;
}

[Serializable]
public struct SavedLevelNodeData
{
    public string levelName;
    public List<string> nodeUnlockList;
}

// The game writes its types under its own library name: take them as ours, whatever the file says.
sealed class LocalTypes : SerializationBinder
{
    public override Type BindToType(string assemblyName, string typeName)
    {
        const string list = "System.Collections.Generic.List`1[[";
        if (typeName.StartsWith(list))
        {
            string element = typeName.Substring(list.Length).Split(',')[0];
            return typeof(List<>).MakeGenericType(Resolve(element));
        }
        return Resolve(typeName);
    }

    static Type Resolve(string name)
    {
        Type local = typeof(PlayerData).Assembly.GetType(name);
        return local ?? Type.GetType(name, true);
    }
}

static class Program
{
    static int Main(string[] args)
    {
        if (args.Length != 2 || (args[0] != "print" && args[0] != "write"))
        {
            Console.Error.WriteLine("usage: SaveInterop.exe print|write FILE");
            return 2;
        }
        if (args[0] == "write")
        {
            using (var file = File.Create(args[1]))
                new BinaryFormatter().Serialize(file, Known());
            return 0;
        }
        PlayerData d;
        using (var file = File.OpenRead(args[1]))
        {
            var formatter = new BinaryFormatter();
            formatter.Binder = new LocalTypes();
            d = (PlayerData)formatter.Deserialize(file);
        }
        var output = new StreamWriter(Console.OpenStandardOutput(), new UTF8Encoding(false));
        Print(output, d);
        output.Flush();
        return 0;
    }

    // Many empty slots in a row, long and non-ASCII names, six item slots, several levels.
    static PlayerData Known()
    {
        var d = new PlayerData();
        d.currHP = 57; d.maxHP = 80; d.currMP = 11; d.maxMP = 30; d.level = 7;
        d.currStr = 14; d.currRes = 9; d.currDef = 12; d.currMag = 16; d.currExp = 123;
        d.battleAttackList = new List<string> { "Slash", null, "Flame Strike", null, null, null, null, null,
                                                "Éclair Glacé ☄ 火", new string('L', 20000) + "✓" };
        d.battleShieldList = new List<string> { null, "Guard" };
        d.battleSpellList = new List<string> { "Fireball" };
        for (int i = 0; i < 300; ++i)
            d.battleSpellList.Add(null);
        d.battleSpellList.Add("Heal");
        d.battleItemInv = new List<string> { "Potion", "Ether", null, "Hi-Potion", "Guard Tonic", "Strength Tonic" };
        d.itemQuantities = new List<int> { 3, 0, 0, 1, 2, 0 };
        d.levelDestination = new DestinationLevelIndex { levelId = 1, nodeId = 2 };
        d.levelData = new List<SavedLevelNodeData> {
            new SavedLevelNodeData { levelName = "Verdant Vale",
                                     nodeUnlockList = new List<string> { "True", "True", "True", "False" } },
            new SavedLevelNodeData { levelName = "Ashen Peaks",
                                     nodeUnlockList = new List<string> { "True", "False", "False" } },
            new SavedLevelNodeData { levelName = "Ünderdeep", nodeUnlockList = new List<string>() },
        };
        return d;
    }

    static void Print(TextWriter o, PlayerData d)
    {
        o.WriteLine("currHP=" + d.currHP);
        o.WriteLine("maxHP=" + d.maxHP);
        o.WriteLine("currMP=" + d.currMP);
        o.WriteLine("maxMP=" + d.maxMP);
        o.WriteLine("level=" + d.level);
        o.WriteLine("currStr=" + d.currStr);
        o.WriteLine("currRes=" + d.currRes);
        o.WriteLine("currDef=" + d.currDef);
        o.WriteLine("currMag=" + d.currMag);
        o.WriteLine("currExp=" + d.currExp);
        Strings(o, "battleAttackList", d.battleAttackList);
        Strings(o, "battleShieldList", d.battleShieldList);
        Strings(o, "battleSpellList", d.battleSpellList);
        Strings(o, "battleItemInv", d.battleItemInv);
        o.WriteLine("itemQuantities=" + d.itemQuantities.Count);
        for (int i = 0; i < d.itemQuantities.Count; ++i)
            o.WriteLine("itemQuantities[" + i + "]=" + d.itemQuantities[i]);
        o.WriteLine("levelDestination=" + d.levelDestination.levelId + "," + d.levelDestination.nodeId);
        o.WriteLine("levelData=" + d.levelData.Count);
        for (int i = 0; i < d.levelData.Count; ++i)
        {
            o.WriteLine("levelData[" + i + "].levelName=" + Text(d.levelData[i].levelName));
            Strings(o, "levelData[" + i + "].nodeUnlockList", d.levelData[i].nodeUnlockList);
        }
    }

    static void Strings(TextWriter o, string name, List<string> list)
    {
        o.WriteLine(name + "=" + list.Count);
        for (int i = 0; i < list.Count; ++i)
            o.WriteLine(name + "[" + i + "]=" + Text(list[i]));
    }

    static string Text(string s) { return s == null ? "null" : "\"" + s + "\""; }
}
